/*
 * Draws the four looks of a parameter control. Each paint takes the animated normalised value from
 * SliderBase and turns it into an arc, a rotation or a bar length; input and the repaints during a
 * glide come from the base class.
 */
#include "gui/toolkit/KnobSliders.h"

#include "gui/toolkit/DrawSlider.h"
#include "gui/toolkit/SvgCache.h"
#include "gui/toolkit/Theme.h"

namespace
{
constexpr float smallSweep = 3.7699115f; // 216 degrees
constexpr float smallStart = -1.8849558f;

// Maps 0 to 1 onto a sweep centred on twelve o'clock: 0 gives -108 degrees, 0.5 gives 0 and 1
// gives +108.
float smallKnobAngle (float value)
{
    return value * smallSweep + smallStart;
}
} // namespace

void Slider::paint (juce::Graphics& g)
{
    drawSlider (g, getLocalBounds().toFloat(), getDisplayValue(), getLabel(),
                isEnabled() ? accentColour : disabledColour);
}

void SmallSlider::paint (juce::Graphics& g)
{
    const float w = (float) juce::jmax (0, getWidth() - 10);
    const float h = (float) juce::jmax (0, getHeight() - 10);
    const float cx = w / 2.0f + 5.0f;
    const float cy = h / 2.0f + 7.0f;
    const float r = juce::jmin (w, h) / 2.0f;
    const float a = smallKnobAngle (getDisplayValue());
    const juce::PathStrokeType stroke (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    g.setColour (trackColour);
    // The track covers only the part from the value to the end of the sweep (-smallStart is +108
    // degrees); the coloured arc below covers the rest.
    g.strokePath (makeArc (cx, cy, r, a, -smallStart), stroke);
    g.setColour (isEnabled() ? accentColour : disabledColour);
    g.strokePath (makeArc (cx, cy, r, smallStart, a), stroke);
}

void GlobalMixSlider::paint (juce::Graphics& g)
{
    const juce::Graphics::ScopedSaveState state (g);
    const auto bounds = getLocalBounds().toFloat();
    SvgCache::drawImage (globalMixSliderBackgroundImage, g, bounds);
    // Added after the background is drawn, so only the knob image turns. At 0.5 the angle is 0 and
    // the image stands as drawn.
    g.addTransform (
        juce::AffineTransform::rotation (smallKnobAngle (getDisplayValue()), bounds.getCentreX(), bounds.getCentreY()));
    SvgCache::drawImage (globalMixSliderImage, g, bounds);
}

BandMixSlider::BandMixSlider (BrDataModel& dataModel, const juce::Identifier& parameterId)
    : SliderBase (dataModel, parameterId)
{
    getAttachedSlider().getKnob().getSlider().setSliderStyle (juce::Slider::LinearBar);
}

void BandMixSlider::paint (juce::Graphics& g)
{
    g.setColour (isEnabled() ? foregroundColour : disabledColour);
    g.drawRect (getLocalBounds().toFloat(), 2.0f);

    const float w = (float) juce::jmax (0, getWidth() - 10);
    const float h = (float) juce::jmax (0, getHeight() - 10);
    // The bar is capped at the inner width. A width of 110 leaves 100 inside the margins, so 0.25
    // fills 25 units.
    g.fillRect (5.0f, 5.0f, juce::jmin (getDisplayValue() * w, w), h);
}
