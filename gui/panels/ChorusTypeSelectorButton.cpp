/*
 * Turns a left press on a type's row into a host parameter change, and repaints the row when that
 * parameter changes. Entering and pressing the row also write shared model properties, which
 * SmallVisualizerComponent's labels show as help entry and tooltip.
 */
#include "gui/panels/ChorusTypeSelectorButton.h"

#include "core/ParameterIds.h"
#include "dsp/ChorusTypes.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"

ChorusTypeSelectorButton::ChorusTypeSelectorButton (BrDataModel& model_, int band_, ChorusType type_)
    : Component (model_), model (model_), type (type_), band (band_)
{
    addCallback (
        getBandParamIds (band).chorusType, [this] (juce::var) { repaint(); }, true);
}

ChorusTypeSelectorButton::~ChorusTypeSelectorButton() = default;

void ChorusTypeSelectorButton::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // Types 0 to 3 give ids 23 to 26, the last four entries of the help table, so both orders must
    // stay in step.
    model.setProperty (helpTextPropertyId, 23 + (int) type);
}

void ChorusTypeSelectorButton::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    // A disabled component still hears the mouse: the selector's (or the
    // section's) enablement decides here.
    if (auto* parent = getParentComponent(); parent != nullptr && ! parent->isEnabled())
        return;

    const auto& id = getBandParamIds (band).chorusType;
    auto* parameter = model.getParameterManager().getParameter (id);
    if (parameter == nullptr)
        return;

    // The lookup has to succeed before the gesture opens, since begin and end must pair up.
    parameter->beginChangeGesture();
    parameter->setPlainValueNotifyingHost ((float) type);
    parameter->endChangeGesture();

    model.setProperty (tooltipId, id.toString() + ": " + getChorusTypeName ((int) type).toLowerCase());
}

void ChorusTypeSelectorButton::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.drawText (getChorusTypeName ((int) type), getLocalBounds(), juce::Justification::centred, true);
}

void ChorusTypeSelectorButton::resized() {}
