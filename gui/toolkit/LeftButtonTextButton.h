#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A button that only the left mouse button (or a keyboard or accessibility
    trigger) clicks: a press of any other button, and the drag and release
    that follow it, are ignored, so a right click on a control never reaches
    the host. */
class LeftButtonTextButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
};
