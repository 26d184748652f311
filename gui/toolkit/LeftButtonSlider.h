#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A slider that only the left mouse button moves: a press of any other
    button, and the drag and release that follow it, are ignored, so a right
    click on a control never reaches the host. The wheel works as before. */
class LeftButtonSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

private:
    bool ignoringPress = false;
};
