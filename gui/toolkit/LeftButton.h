#pragma once

#include "gui/toolkit/KeyboardFocus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

/** A JUCE button (a text button, a hyperlink) that only the left mouse
    button clicks and that no key clicks: a press of any other button, and
    the drag and release that follow it, are ignored, and the button never
    takes the keyboard focus. So neither a right click nor a key meant for
    the host changes anything. An accessibility trigger still clicks it.

    Each event is judged by its own buttons (a release carries the button
    released), so an event heard twice, as the button's own and as a
    listener's, is judged the same both times. A press the button never saw
    leaves it up, and its release clicks nothing. */
template <typename ButtonType>
class LeftButton : public ButtonType
{
public:
    template <typename... Arguments>
    explicit LeftButton (Arguments&&... arguments) : ButtonType (std::forward<Arguments> (arguments)...)
    {
        keepKeysWithHost (*this);
    }

    void mouseDown (const juce::MouseEvent& event) override
    {
        if (event.mods.isLeftButtonDown())
            ButtonType::mouseDown (event);
    }

    void mouseDrag (const juce::MouseEvent& event) override
    {
        if (event.mods.isLeftButtonDown())
            ButtonType::mouseDrag (event);
    }

    void mouseUp (const juce::MouseEvent& event) override
    {
        if (event.mods.isLeftButtonDown())
            ButtonType::mouseUp (event);
    }
};
