#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gin
{
/** The kit's look-and-feel: JUCE's V4 drawing in a dark scheme with a copper
    accent. The knob control draws its slider with it; in the editor that
    slider is fully transparent, so this only shows where a knob is used on
    its own. */
class CopperLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CopperLookAndFeel();

    static juce::Colour accentColour() noexcept { return juce::Colour (0xffc87533); }
};
} // namespace gin
