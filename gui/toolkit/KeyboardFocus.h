#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps the keyboard with the host: the component never takes the keyboard
    focus, not even when it is clicked, so the keys a user presses for the
    host (Return, space, Tab, the arrows) never reach it. */
void keepKeysWithHost (juce::Component& component);
