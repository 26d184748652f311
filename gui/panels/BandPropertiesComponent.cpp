/*
 * Mirrors the data model into members that the colour getters and the hatch read afresh at each
 * call, so no computed colour is cached. Pointer events go the other way: they write only to the
 * model, and hoveredBand and selectedBand change when the model's callback comes back. Where a
 * property has both a storing and a repainting callback, the storing one is registered first.
 */
#include "gui/panels/BandPropertiesComponent.h"

#include "core/ParameterIds.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

BandPropertiesComponent::BandPropertiesComponent (BrDataModel& model_, int band_)
    : Component (model_), model (model_), band (band_), bandColour (getBandColour (band_))
{
    const auto& ids = getBandParamIds (band);
    // The inner lambda holds this and the method pointer by value, so it stays usable after bind
    // goes out of scope, but it must not be called once the component is gone.
    const auto bind = [this] (void (BandPropertiesComponent::*method) (const juce::var&)) {
        return [this, method] (juce::var value) { (this->*method) (value); };
    };

    addCallback (globalBandCountId, bind (&BandPropertiesComponent::onBandCountChanged), true);
    addCallback (globalSelectedBandId, bind (&BandPropertiesComponent::onSelectedBandChanged), true);
    addCallback (globalSelectedBandId, bind (&BandPropertiesComponent::repaintOnSelectedBand), true);
    addCallback (globalHoveredBandId, bind (&BandPropertiesComponent::onHoveredBandChanged), true);
    addCallback (globalHoveredBandId, bind (&BandPropertiesComponent::repaintOnHoveredBand), true);
    addCallback (bandEnableStateId, bind (&BandPropertiesComponent::onBandEnableStateChanged), true);
    addCallback (ids.mix, bind (&BandPropertiesComponent::onBandMixChanged), true);
    addCallback (ids.mix, bind (&BandPropertiesComponent::repaintOnBandMix), true);
    addCallback (globalMixId, bind (&BandPropertiesComponent::onGlobalMixChanged), true);
    addCallback (globalMixId, bind (&BandPropertiesComponent::repaintOnGlobalMix), true);
    addCallback (globalEnableId, bind (&BandPropertiesComponent::onGlobalEnableChanged), true);
    addCallback (ids.mute, bind (&BandPropertiesComponent::onBandMuteChanged), true);
    addCallback (globalBandSoloId, bind (&BandPropertiesComponent::onSoloBandChanged), true);
    addCallback (globalBandSoloId, bind (&BandPropertiesComponent::onSoloStateChanged), true);
}

BandPropertiesComponent::~BandPropertiesComponent() = default;

void BandPropertiesComponent::mouseEnter (const juce::MouseEvent&)
{
    model.setProperty (globalHoveredBandId, band);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void BandPropertiesComponent::mouseExit (const juce::MouseEvent&)
{
    model.setProperty (globalHoveredBandId, -1);
}

void BandPropertiesComponent::mouseDown (const juce::MouseEvent& event)
{
    // A band at or above the count is leaving (its button slides out after
    // the count fell) or gone: it is never selected.
    if (event.mods.isLeftButtonDown() && band < bandCount)
        model.setProperty (globalSelectedBandId, band);
}

juce::Colour BandPropertiesComponent::getFillColour() const
{
    // The range checks must stay ahead of test(), which throws for an index past the mask's five
    // bits. A band outside 0 to 4 therefore counts as disabled.
    const bool enabled = globalEnabled && band >= 0 && band < (int) enableMask.size()
                         && enableMask.test ((size_t) band);
    return enabled ? bandColour : disabledColour;
}

juce::Colour BandPropertiesComponent::getStrongColour() const
{
    // With both mixes between 0 and 1 the alpha runs from 0.1 to 0.75, so a band at zero mix still
    // shows; mixes of 0.5 and 1.0 give 0.425.
    return getFillColour().withAlpha (bandMix * globalMix * 0.65f + 0.1f);
}

juce::Colour BandPropertiesComponent::getFaintColour() const
{
    // The cast picks the overload that takes 0 to 255; a plain int would be ambiguous with the
    // float one.
    return getFillColour().withAlpha ((juce::uint8) 0x26);
}

juce::Colour BandPropertiesComponent::getOutlineColour() const
{
    if (hoveredBand == band)
        return juce::Colours::white;
    if (selectedBand == band)
        return getFillColour();
    return juce::Colours::transparentBlack;
}

juce::Image BandPropertiesComponent::makeHatchImage() const
{
    const auto width = getWidth();
    const auto height = getHeight();
    if (width <= 0 || height <= 0)
        return {};

    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setColour (getStrongColour());
    // Line i covers the points where x + y = i, and the far corner has x + y = width + height. For
    // 100 x 40 the last line is i = 135; stopping at the width would leave the lower right corner
    // bare.
    for (int i = 0; i < width + height; i += 5)
        g.drawLine (0.0f, (float) i, (float) i, 0.0f);
    return image;
}

void BandPropertiesComponent::onBandCountChanged (const juce::var& value)
{
    bandCount = varToInt (value);
}

void BandPropertiesComponent::onSelectedBandChanged (const juce::var& value)
{
    selectedBand = varToInt (value);
}

void BandPropertiesComponent::repaintOnSelectedBand (const juce::var&)
{
    repaint();
}

void BandPropertiesComponent::onHoveredBandChanged (const juce::var& value)
{
    hoveredBand = varToInt (value);
}

void BandPropertiesComponent::repaintOnHoveredBand (const juce::var&)
{
    repaint();
}

void BandPropertiesComponent::onBandEnableStateChanged (const juce::var& value)
{
    // Bit n stands for band n: 5 is binary 00101 and enables bands 0 and 2. Higher bits are
    // dropped, so -1 enables all five.
    enableMask = std::bitset<5> ((unsigned long long) (varToInt (value) & 0x1f));
    repaint();
}

void BandPropertiesComponent::onBandMixChanged (const juce::var& value)
{
    bandMix = (float) (double) value;
}

void BandPropertiesComponent::repaintOnBandMix (const juce::var&)
{
    repaint();
}

void BandPropertiesComponent::onGlobalMixChanged (const juce::var& value)
{
    globalMix = (float) (double) value;
}

void BandPropertiesComponent::repaintOnGlobalMix (const juce::var&)
{
    repaint();
}

void BandPropertiesComponent::onGlobalEnableChanged (const juce::var& value)
{
    globalEnabled = (bool) value;
}

void BandPropertiesComponent::onBandMuteChanged (const juce::var& value)
{
    muted = (bool) value;
}

void BandPropertiesComponent::onSoloBandChanged (const juce::var& value)
{
    // The property holds one index, so at most one band is soloed. For 2, band 2 sets soloed,
    // while the other bands learn of it only through anySolo.
    soloed = varToInt (value) == band;
}

void BandPropertiesComponent::onSoloStateChanged (const juce::var& value)
{
    anySolo = varToInt (value) != -1;
}
