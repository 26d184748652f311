#include "gui/toolkit/LeftButtonTextButton.h"

// Each event is judged by its own buttons (a release carries the button
// released), so an event heard twice, as the button's own and as a
// listener's, is judged the same both times. A press the button never saw
// leaves it up, and its release clicks nothing.

void LeftButtonTextButton::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        juce::TextButton::mouseDown (event);
}

void LeftButtonTextButton::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        juce::TextButton::mouseDrag (event);
}

void LeftButtonTextButton::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        juce::TextButton::mouseUp (event);
}
