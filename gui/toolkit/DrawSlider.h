#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Paints a knob with a label strip underneath: the body and the pointer
    images (the pointer turned from -135 to +135 degrees by the value), a
    value arc in the colour, the unfilled track, the ring outline and the
    label. The knob stays square and centred above the strip. The value is
    normalised; anything outside 0..1 (or no number) is drawn clamped. */
void drawSlider (juce::Graphics& g, juce::Rectangle<float> bounds, float value, const juce::String& label,
                 juce::Colour colour);

/** An open arc of a circle, angles in radians with 0 pointing up and growing
    clockwise. */
juce::Path makeArc (float cx, float cy, float radius, float fromAngle, float toAngle);
