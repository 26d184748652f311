/*
 * Switches off both ways a component gains the keyboard focus.
 */
#include "gui/toolkit/KeyboardFocus.h"

void keepKeysWithHost (juce::Component& component)
{
    component.setWantsKeyboardFocus (false);
    // Without this, a click could still pass the focus to a parent that wants it.
    component.setMouseClickGrabsKeyboardFocus (false);
}
