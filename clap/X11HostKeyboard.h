#pragma once

#include "clap/HostEventLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

/** Keeps the keys with the host on X11, as Windows does by itself. JUCE's
    X11 window selects the key events, so a key pressed with the pointer
    over it reaches JUCE rather than the host's window around it; and it
    takes the window system's keyboard focus on every button press, so
    after a click every key reaches JUCE. JUCE drops the keys no component
    takes, and the host never sees them.

    While JUCE holds no keys (no component has its keyboard focus and no
    menu is open), the editor's window selects no key event, so that X
    passes a key pressed over it up to the host's windows; and when JUCE's
    events move the focus to one of its windows, the focus goes back to the
    window that had it before they ran. While JUCE holds keys (the scale
    chooser with its menu open), JUCE's own handling stands: the window
    selects its keys and keeps the focus JUCE gave it; when JUCE lets them
    go, the focus goes back to the host's window.

    Everything here belongs to the main thread, JUCE's message thread. */
class X11HostKeyboard : public HostEventLoop::Watcher
{
public:
    /** The component whose native window is the editor's, once it is on
        the desktop. */
    explicit X11HostKeyboard (juce::Component& window);
    ~X11HostKeyboard() override;

    /** Before JUCE reads the window system's events, notes where the
        keyboard focus is. */
    void beforeEvents (int fd) override;

    /** Applies the rule above to what JUCE's callbacks left. */
    void afterEvents (int fd) override;

    /** Applies the rule after JUCE made or dropped the component's window
        (a new one stops hearing keys) or closed a menu outside its
        callbacks. */
    void windowChanged();

private:
    struct Connection;

    /** A focus window as X reports it, with where the focus reverts to. */
    struct Focus
    {
        unsigned long window = 0;
        int revertTo = 0;
    };

    void follow (bool focusMayHaveMoved);
    void followNativeWindow();
    void selectKeys (bool select);

    juce::Component& window;
    std::unique_ptr<Connection> connection;
    unsigned long nativeWindow = 0; // the component's X window, as last looked at
    long juceEventMask = 0; // the events JUCE selects on it
    bool keysSelected = false;
    bool juceHeldKeys = false;
    std::optional<Focus> hostFocus; // where the host had the focus, once known
};
