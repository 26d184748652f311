#pragma once

#include "clap/abi/clap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quillane::test
{
/** A host-side top-level window of the platform's window system, for
    embedding the plug-in's editor, reading back what it painted and
    clicking into it: an X11 window on the display in $DISPLAY (Linux), or a
    Win32 window on the desktop (Windows). */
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

    /** Creates and shows the host's top-level window, its client area
        width x height, and names it for the plug-in. */
    clap_window_t createWindow (int width, int height);

    /** Waits up to timeoutMs for events of the host's thread and dispatches
        them. An X11 host has none (the editor reads its own connection), a
        Win32 host dispatches every window message of its thread, the
        editor's included. */
    void dispatchEvents (int timeoutMs);

    /** Makes sure what was drawn has reached the window system. */
    void flush();

    /** The window's client area as 0xRRGGBB pixels, row by row. */
    std::vector<std::uint32_t> capture (int width, int height);

    /** Moves the pointer to the point of the window and clicks the left
        button, as a user does. */
    void click (int x, int y);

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
