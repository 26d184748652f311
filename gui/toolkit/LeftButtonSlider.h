#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A slider that only the left mouse button moves and that no key moves: a
    press of any other button, and the drag and release that follow it, are
    ignored, and the slider never takes the keyboard focus, so neither a
    right click nor an arrow key meant for the host reaches the host. The
    wheel works as before. */
class LeftButtonSlider : public juce::Slider
{
public:
    LeftButtonSlider();
    LeftButtonSlider (SliderStyle style, TextEntryBoxPosition textBoxPosition);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

private:
    bool ignoringPress = false;
};
