/*
 * Recolours JUCE's dark scheme for sliders: fill, track and a brightened thumb all derive from
 * accentColour(), so changing that one colour moves them together, while outline and background
 * stay fixed greys.
 */
#include "gui/toolkit/GinLookAndFeel.h"

namespace gin
{
CopperLookAndFeel::CopperLookAndFeel() : juce::LookAndFeel_V4 (juce::LookAndFeel_V4::getDarkColourScheme())
{
    const auto accent = accentColour();
    setColour (juce::Slider::rotarySliderFillColourId, accent);
    setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff3a3a3a));
    setColour (juce::Slider::thumbColourId, accent.brighter (0.3f));
    setColour (juce::Slider::trackColourId, accent);
    setColour (juce::Slider::backgroundColourId, juce::Colour (0xff2a2a2a));
}
} // namespace gin
