#include "gui/toolkit/BrDataModel.h"

#include "core/ParameterIds.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/UserSettings.h"

namespace
{
juce::NamedValueSet makeDefaults (const ParameterManager& manager)
{
    juce::NamedValueSet defaults;
    defaults.set (scaleFactorId, UserSettings::readUserScale());
    defaults.set (globalSelectedBandId, 0);
    defaults.set (globalHoveredBandId, 0);
    defaults.set (bandEnableStateId, 0);
    defaults.set (tooltipId, juce::String());
    defaults.set (helpTextPropertyId, 0);
    defaults.set (inVuLevelId, 0.0);
    defaults.set (outVuLevelId, 0.0);
    defaults.set (infoPanelVisibleId, false);
    for (int band = 0; band < numBands; ++band)
        defaults.set (getGuiHighFrequencyId (band), 0.0);
    for (const auto& id : manager.getParameterIds())
        defaults.set (id, 0.0);
    return defaults;
}
} // namespace

BrDataModel::BrDataModel (ParameterManager& manager)
    : kel::ValueTree ("BrDataModel", makeDefaults (manager)),
      parameterManager (&manager),
      parameterCallback (manager),
      callbacks (*this)
{
    for (const auto& id : manager.getParameterIds())
        parameterCallback.addParameterCallback (id, [this, id] (float value) { mirrorParameter (id, value); });

    for (const auto& ids : bandParamIds)
        parameterCallback.addParameterCallback (ids.enable, [this] (float) { updateBandEnableState(); });
    parameterCallback.addParameterCallback (globalBandCountId, [this] (float) { updateBandEnableState(); });

    callbacks.addCallback (
        scaleFactorId, [this] (juce::var value) { onScaleFactorChanged (value); }, true);

    // The model's own callbacks run before any component's: a count that
    // falls under the selection moves it before the views hear the count.
    callbacks.addCallback (
        globalBandCountId,
        [this] (juce::var) { setProperty (globalSelectedBandId, getProperty (globalSelectedBandId)); }, true);
}

BrDataModel::~BrDataModel() = default;

void BrDataModel::setProperty (const juce::Identifier& id, juce::var value)
{
    kel::ValueTree::setProperty (id, id == globalSelectedBandId ? selectableBand (value) : std::move (value));
}

juce::var BrDataModel::selectableBand (const juce::var& value) const
{
    // The count is a copy of a parameter, but a property can be written by
    // anyone: only bands 0..4 exist, and there is always one.
    const auto count = juce::jlimit (1, numBands, varToInt (getProperty (globalBandCountId)));
    return varToInt (value) >= count ? juce::var (count - 1) : value;
}

void BrDataModel::pollParameters()
{
    parameterCallback.update();
}

void BrDataModel::mirrorParameter (const juce::Identifier& id, float value)
{
    setProperty (id, (double) value);
}

void BrDataModel::updateBandEnableState()
{
    // The count is a copy of a parameter, but a property can be written by
    // anyone: only bands 0..4 exist.
    const auto count = juce::jlimit (0, numBands, varToInt (getProperty (globalBandCountId)));

    int mask = 0;
    for (int band = 0; band < count; ++band)
        if ((bool) getProperty (bandParamIds[(size_t) band].enable))
            mask |= 1 << band;

    setProperty (bandEnableStateId, mask);
}

void BrDataModel::onScaleFactorChanged (const juce::var& value)
{
    UserSettings::writeUserScale ((double) value);
}
