/*
 * Builds the chorus section's body and switches it on and off as a whole. Three enable properties
 * arrive through separate callbacks, each stored in its own flag, and every change recomputes the
 * combined state for all five controls.
 */
#include "gui/panels/ChorusControls.h"

#include "core/ParameterIds.h"
#include "gui/panels/SectionKnobs.h"
#include "gui/toolkit/ValueFormatters.h"

namespace
{
constexpr int selectorWidth = 150;
} // namespace

ChorusControls::ChorusControls (BrDataModel& model, int band)
    : Component (model),
      lengthKnob (model, getBandParamIds (band).chorusPreDelay),
      frequencyKnob (model, getBandParamIds (band).chorusFrequency),
      feedbackKnob (model, getBandParamIds (band).chorusFeedback),
      depthKnob (model, getBandParamIds (band).chorusDepth),
      typeSelector (model, band)
{
    // The knob labelled "Length" edits the band's chorusPreDelay parameter.
    addSectionKnobs (*this, { SectionKnob { lengthKnob, "Length", 19, formatMillisecondsX20 },
                              SectionKnob { frequencyKnob, "Frequency", 20, formatHertzX2 },
                              SectionKnob { feedbackKnob, "Feedback", 21, formatPercentInt },
                              SectionKnob { depthKnob, "Depth", 22, formatPercentInt } });
    addAndMakeVisible (typeSelector);

    const auto& ids = getBandParamIds (band);
    addCallback (
        ids.enable, [this] (juce::var value) { onBandEnableChanged (value); }, true);
    addCallback (
        globalEnableId, [this] (juce::var value) { onGlobalEnableChanged (value); }, true);
    addCallback (
        ids.chorusEnable, [this] (juce::var value) { onChorusEnableChanged (value); }, true);
}

ChorusControls::~ChorusControls() = default;

void ChorusControls::paint (juce::Graphics&) {}

void ChorusControls::resized()
{
    const int w = getWidth(), h = getHeight();
    // Capped at the component's width, so the knobs' area never gets a negative width: 400 units
    // leave 250 for the knobs, while 100 leave 0.
    const int selector = juce::jmin (w, selectorWidth);
    typeSelector.setBounds (w - selector, 0, selector, h);

    juce::Grid grid;
    grid.templateRows = { juce::Grid::TrackInfo (juce::Grid::Fr (1)), juce::Grid::TrackInfo (juce::Grid::Fr (1)) };
    grid.templateColumns = { juce::Grid::TrackInfo (juce::Grid::Fr (1)), juce::Grid::TrackInfo (juce::Grid::Fr (1)) };
    // The grid fills row by row, so this order puts Length and Frequency on top, Feedback and
    // Depth below.
    for (auto* knob : { &lengthKnob, &frequencyKnob, &feedbackKnob, &depthKnob })
        grid.items.add (juce::GridItem (*knob));
    grid.performLayout ({ 0, 0, w - selector, h });
}

void ChorusControls::onBandEnableChanged (const juce::var& value)
{
    // A callback brings only its own value, so the flag is kept for when one of the other two
    // changes.
    bandEnabled = (bool) value;
    updateEnablement();
}

void ChorusControls::onGlobalEnableChanged (const juce::var& value)
{
    globalEnabled = (bool) value;
    updateEnablement();
}

void ChorusControls::onChorusEnableChanged (const juce::var& value)
{
    chorusEnabled = (bool) value;
    updateEnablement();
}

void ChorusControls::updateEnablement()
{
    const bool on = bandEnabled && globalEnabled && chorusEnabled;
    // The list type is spelled out because Slider and ChorusTypeSelector pointers have no common
    // type that a bare braced list could deduce.
    for (juce::Component* control : std::initializer_list<juce::Component*> {
             &lengthKnob, &frequencyKnob, &feedbackKnob, &depthKnob, &typeSelector })
        control->setEnabled (on);
    repaint();
}
