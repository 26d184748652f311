#pragma once

#include "clap/abi/clap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quillane::test
{
/** Host-side top-level windows of the platform's window system, for
    embedding the plug-in's editor, reading back what it painted and
    clicking into it: X11 windows on the display in $DISPLAY (Linux), or
    Win32 windows on the desktop (Windows). Capturing and clicking act on
    the newest window that is still open. */
class WindowSession
{
public:
    WindowSession();
    ~WindowSession();

    WindowSession (const WindowSession&) = delete;
    WindowSession& operator= (const WindowSession&) = delete;

    /** The window API the session's windows belong to. */
    static const char* api();

    /** Whether windows can be made: an X display, or a Windows desktop. */
    bool connected() const;

    /** Creates and shows a top-level window of the host's, its client area
        width x height. */
    clap_window_t createWindow (int width, int height);

    /** Destroys one of the session's windows, as a host closing it does. */
    void destroyWindow (const clap_window_t& window);

    /** Waits up to timeoutMs for events of the host's thread and dispatches
        them. An X11 host has none (the editor reads its own connection), a
        Win32 host dispatches every window message of its thread, the
        editor's included. */
    void dispatchEvents (int timeoutMs);

    /** Makes sure what was drawn has reached the window system. */
    void flush();

    /** The window's client area as 0xRRGGBB pixels, row by row. */
    std::vector<std::uint32_t> capture (int width, int height);

    enum class Button
    {
        left,
        right
    };

    /** Moves the pointer to the point of the window, as a user does. */
    void moveTo (int x, int y);

    /** Moves the pointer to the point of the window and clicks a button. */
    void click (int x, int y, Button button = Button::left);

    /** Moves the pointer to the point of the window and turns the wheel by
        one notch, away from the user (up) or towards them. */
    void wheel (int x, int y, bool up);

    enum class Key
    {
        returnKey,
        space,
        tab,
        left,
        right,
        up,
        down,
        escape
    };

    /** Presses and releases a key where the window system sends it: to the
        window that has the keyboard focus (on X11 to a window inside it
        that lies under the pointer). */
    void pressKey (Key key);

    /** Whether the keyboard focus is still the host's: the newest window
        has it, not a window of the editor's (nor any other). The session
        gives it to each window it creates, as a window manager does to the
        window a user works in. */
    bool hostHasKeyboardFocus();

    /** How many key presses the newest window has received since it was
        made: on X11 the presses sent to it or to a window inside it that
        left them unselected (the window system passes a key event up to
        the first ancestor that selects it, as far as the focus window); on
        Win32 the key-down messages it got, those an editor's window passed
        on to it included. */
    int hostKeyPresses();

    /** A drag with the left button: press at a point of the window, move
        the pointer (moveTo, as often as wanted), release at a point. */
    void press (int x, int y);
    void release (int x, int y);

    /** A rectangle on the screen, in pixels. */
    struct ScreenArea
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    /** The menu window the editor has popped up (the largest visible
        top-level window of the editor other than the session's own; a
        menu's drop shadows are smaller windows), if there is one. */
    std::optional<ScreenArea> findMenuWindow();

    /** Clicks the left button at a point of the screen (outside the
        session's window, such as in a menu). */
    void clickOnScreen (int x, int y);

    struct Point
    {
        int x, y;
    };

    /** Presses the left button at the first point of the window, moves the
        pointer through the others one by one, each a move of its own, and
        releases the button at the last. */
    void drag (const std::vector<Point>& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace quillane::test
