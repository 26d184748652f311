/*
 * Keeps the latest level from the model and draws it as a bar. One callback stores the value as it
 * comes and a second asks for a repaint; limiting it to a drawable range is left to paint().
 */
#include "gui/panels/VuMeterComponent.h"

#include "gui/toolkit/Theme.h"

#include <cmath>

VuMeterComponent::VuMeterComponent (BrDataModel& model, const juce::Identifier& levelId) : Component (model)
{
    addCallback (
        levelId, [this] (juce::var value) { onLevelChanged (value); }, true);
    addCallback (
        levelId, [this] (juce::var) { repaint(); }, true);
}

VuMeterComponent::~VuMeterComponent() = default;

void VuMeterComponent::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (juce::Colour (0xff202020));

    // A level that is no number shows silence, and the product is clamped
    // before it becomes an int.
    const float shown = std::isnan (level) ? 0.0f : juce::jlimit (0.0f, 1.0f, level);
    // With h 100 and level 0.5, bar is 50 and the fill runs from 52 to 98; a bar of 4 or less
    // draws nothing.
    const int bar = juce::jmin (h, (int) ((float) h * shown));
    g.setColour (foregroundColour);
    g.fillRect (2, h - bar + 2, juce::jmax (w - 4, 0), juce::jmax (bar - 4, 0));

    // The frame starts one unit outside the bounds, so only the inner half of its line shows.
    g.setColour (juce::Colour (0xff202020));
    g.drawRect (juce::Rectangle<float> (-1.0f, -1.0f, (float) juce::jmax (w + 2, 0), (float) juce::jmax (h + 2, 0)),
                2.0f);
}

void VuMeterComponent::onLevelChanged (const juce::var& value)
{
    level = (float) (double) value;
}
