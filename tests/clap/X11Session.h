#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace quillane::test
{
/** A host-side X11 window on the display in $DISPLAY, for embedding the
    plug-in's editor, reading back what it painted and clicking into it. */
class X11Session
{
public:
    X11Session();
    ~X11Session();

    bool connected() const;
    /** Creates and maps the host's top-level window. */
    unsigned long createWindow (int width, int height);
    void flush();

    /** The window's pixels as 0xRRGGBB, row by row. */
    std::vector<std::uint32_t> capture (int width, int height);

    /** Moves the pointer to the point of the window and clicks button 1. */
    void click (int x, int y);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace quillane::test
