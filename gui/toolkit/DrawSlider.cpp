/*
 * Draws the knob from one clamped value, which becomes an angle shared by the pointer, the value
 * arc, the end dot and the start of the unfilled track. All radii derive from the largest square
 * that fits above the label strip. Later layers cover earlier ones, so the order of the drawing
 * calls is part of the look.
 */
#include "gui/toolkit/DrawSlider.h"

#include "gui/toolkit/SvgCache.h"
#include "gui/toolkit/Theme.h"

#include <cmath>

namespace
{
constexpr float startAngle = -2.3561945f; // -135 degrees, 0 pointing up, clockwise
constexpr float endAngle = 2.3561945f;
constexpr float sweep = 4.712389f;
constexpr float diagonal = 0.70710677f;
constexpr float ringWidth = 7.0f;

const juce::PathStrokeType ringStroke { ringWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
} // namespace

juce::Path makeArc (float cx, float cy, float radius, float from, float to)
{
    juce::Path path;
    path.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, true);
    return path;
}

void drawSlider (juce::Graphics& g, juce::Rectangle<float> bounds, float value, const juce::String& label,
                 juce::Colour colour)
{
    // Infinity is not clamped to 1: like NaN it draws as 0, which keeps every angle below finite.
    const float v = std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();

    // The strip takes its height first, so a control under 15 units high is all label and leaves
    // the knob no room.
    const float labelHeight = juce::jmin (h, 15.0f);
    const float above = h - labelHeight;
    const float s = juce::jmin (w, above);

    const float x0 = x + (w - s) / 2.0f;
    // The extra 5 units lower the knob into the strip's area. At 60 by 75 the square spans 5 to 65
    // and the strip starts at 60, but the ring's open ends reach only to about 56.
    const float y0 = y + 5.0f + (above - s) / 2.0f;
    const float cx = x0 + s / 2.0f;
    const float cy = y0 + s / 2.0f;
    const float r0 = s / 2.0f - ringWidth;
    // Midline of the ring, because a stroke spreads half its width to each side: with s = 60, r0
    // is 23 and rA 26.5, so 7 units cover 23 to 30.
    const float rA = (s / 2.0f + r0) / 2.0f;

    // 0.5 gives an angle of 0, straight up; 0.25 gives -67.5 degrees.
    const float a = v * sweep + startAngle;

    g.setColour (colour);
    {
        // A knob too small for its images shows none (a negative area would
        // draw them mirrored).
        const juce::Graphics::ScopedSaveState state (g);
        const juce::Rectangle<float> imageArea (x0 + 9.0f, y0 + 9.0f, s - 18.0f, s - 18.0f);
        if (! imageArea.isEmpty())
        {
            SvgCache::drawImage (sliderBackgroundImage, g, imageArea);
            // Added after the body is drawn, so only the pointer turns; the saved state drops the
            // rotation before the arcs.
            g.addTransform (juce::AffineTransform::rotation (a, cx, cy));
            SvgCache::drawImage (sliderImage, g, imageArea);
        }
    }

    // Value arc, darkening towards its outer edge.
    juce::ColourGradient valueFill (colour.withAlpha ((juce::uint8) 0x80), cx, cy, colour, cx - diagonal * s / 2.0f,
                                    cy + diagonal * s / 2.0f, true);
    valueFill.addColour (0.8,
                         juce::Colour ((juce::uint8) (colour.getRed() * 0.8f), (juce::uint8) (colour.getGreen() * 0.8f),
                                       (juce::uint8) (colour.getBlue() * 0.8f), colour.getAlpha()));
    g.setGradientFill (valueFill);
    g.strokePath (makeArc (cx, cy, rA, startAngle, a), ringStroke);

    // End dot at the value's end of the arc.
    const juce::Point<float> dot (cx + rA * std::sin (a), cy - rA * std::cos (a));
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 0x33), dot.x, dot.y,
                                             juce::Colours::white, dot.x + ringWidth, dot.y, true));
    g.fillEllipse (dot.x - ringWidth, dot.y - ringWidth, 2.0f * ringWidth, 2.0f * ringWidth);

    g.setColour (boxHeaderColour);
    // Stroked after the dot, so within the ring the track hides the half of the dot that lies past
    // the value.
    g.strokePath (makeArc (cx, cy, rA, a, endAngle), ringStroke);

    // Ring outline, closed at its two lower ends.
    juce::Path outline = makeArc (cx, cy, r0, startAngle, endAngle);
    // Half a unit inside the square, so the one-unit outline is not drawn across its edge.
    const float outer = diagonal * (s / 2.0f - 0.5f);
    const float inner = diagonal * r0;
    outline.startNewSubPath (cx + outer, cy + outer);
    outline.lineTo (cx + inner, cy + inner);
    outline.startNewSubPath (cx - inner, cy + inner);
    outline.lineTo (cx - outer, cy + outer);
    g.setColour (juce::Colours::black.interpolatedWith (juce::Colours::white, 0.35f));
    g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::square));

    // A control narrower than the two 5-unit margins gets an empty strip instead of a negative
    // width.
    const juce::Rectangle<float> strip (x + 5.0f, y + h - labelHeight, juce::jmax (0.0f, w - 10.0f),
                                        juce::jmax (0.0f, labelHeight));
    g.setColour (boxHeaderColour);
    g.fillRoundedRectangle (strip, 2.0f);
    g.setColour (juce::Colours::white);
    g.drawText (label, strip, juce::Justification::centred, true);
}
