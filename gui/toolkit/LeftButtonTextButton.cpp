#include "gui/toolkit/LeftButtonTextButton.h"

void LeftButtonTextButton::mouseDown (const juce::MouseEvent& event)
{
    // The button clicks on the release of a press it saw; a press it never
    // saw leaves it up, so that release clicks nothing.
    ignoringPress = ! event.mods.isLeftButtonDown();
    if (! ignoringPress)
        juce::TextButton::mouseDown (event);
}

void LeftButtonTextButton::mouseDrag (const juce::MouseEvent& event)
{
    if (! ignoringPress)
        juce::TextButton::mouseDrag (event);
}

void LeftButtonTextButton::mouseUp (const juce::MouseEvent& event)
{
    if (! ignoringPress)
        juce::TextButton::mouseUp (event);
    ignoringPress = false;
}
