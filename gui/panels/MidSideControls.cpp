/*
 * Keeps three knobs enabled only while three model flags are all true. Each flag has its own
 * callback, which stores the new value and recomputes the combined state from the stored copies,
 * so the flags may arrive in any order. The left-to-right order of the knobs is set in resized
 * alone.
 */
#include "gui/panels/MidSideControls.h"

#include "core/ParameterIds.h"
#include "gui/panels/SectionKnobs.h"
#include "gui/toolkit/ValueFormatters.h"

MidSideControls::MidSideControls (BrDataModel& model, int band)
    : Component (model),
      panKnob (model, getBandParamIds (band).midSidePan),
      balanceKnob (model, getBandParamIds (band).midSideBalance),
      haasKnob (model, getBandParamIds (band).haasLength)
{
    addSectionKnobs (*this, { SectionKnob { panKnob, "Pan", 14, formatLeftRightPercent },
                              SectionKnob { balanceKnob, "Balance", 15, formatSeparatedMerged },
                              SectionKnob { haasKnob, "Haas", 16, formatMillisecondsX15 } });

    const auto& ids = getBandParamIds (band);
    addCallback (
        ids.enable, [this] (juce::var value) { onBandEnableChanged (value); }, true);
    addCallback (
        globalEnableId, [this] (juce::var value) { onGlobalEnableChanged (value); }, true);
    addCallback (
        ids.midSideEnable, [this] (juce::var value) { onMidSideEnableChanged (value); }, true);
}

MidSideControls::~MidSideControls() = default;

void MidSideControls::paint (juce::Graphics&) {}

void MidSideControls::resized()
{
    const int w = getWidth(), h = getHeight();
    // At width 300 each knob gets 95 and they start at 0, 100 and 200, leaving 5 free on the
    // right. Below width 18 this is zero or negative, and the clamp in the loop makes the width 0.
    const int knobWidth = w / 3 - 5;

    int x = 0;
    for (auto* knob : { &haasKnob, &balanceKnob, &panKnob })
    {
        // The gap goes before each knob but the first and shrinks to what is left, so x never
        // passes w.
        if (knob != &haasKnob)
            x += juce::jmin (w - x, 5);
        const int width = juce::jmax (0, juce::jmin (w - x, knobWidth));
        knob->setBounds (x, 0, width, h);
        x += width;
    }
}

void MidSideControls::onBandEnableChanged (const juce::var& value)
{
    bandEnabled = (bool) value;
    updateEnablement();
}

void MidSideControls::onGlobalEnableChanged (const juce::var& value)
{
    globalEnabled = (bool) value;
    updateEnablement();
}

void MidSideControls::onMidSideEnableChanged (const juce::var& value)
{
    midSideEnabled = (bool) value;
    updateEnablement();
}

void MidSideControls::updateEnablement()
{
    const bool on = bandEnabled && globalEnabled && midSideEnabled;
    for (auto* knob : { &panKnob, &balanceKnob, &haasKnob })
        knob->setEnabled (on);
    repaint();
}
