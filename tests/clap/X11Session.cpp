// WindowSession on X11: a top-level window on the display in $DISPLAY.
#include "tests/clap/WindowSession.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <map>

namespace quillane::test
{
namespace
{
/** Like a real host, report X errors instead of letting Xlib end the process:
    a server without a window manager lacks some of the atoms the editor's
    window system asks for. */
int ignoreXError (Display*, XErrorEvent*)
{
    // Returning is enough to keep the process running, and Xlib ignores the value. Calls with a
    // result still show failure through it, as XGetImage does with null.
    return 0;
}
} // namespace

struct WindowSession::Impl
{
    Display* display = nullptr;
    std::vector<Window> windows; // the newest last
    // Running totals by receiving window, filled only when hostKeyPresses() drains the event
    // queue.
    std::map<Window, int> keyPresses;

    // Zero is X11's None, returned when no window is left. Captures, pointer moves and focus
    // checks address this window, so destroying the newest hands them to the one created before
    // it.
    Window newest() const { return windows.empty() ? 0 : windows.back(); }
};

WindowSession::WindowSession() : impl (std::make_unique<Impl>())
{
    // The handler belongs to the whole process, not to this connection, and stays installed after
    // the session ends.
    XSetErrorHandler (ignoreXError);
    impl->display = XOpenDisplay (nullptr);
}

WindowSession::~WindowSession()
{
    if (impl->display == nullptr)
        return;

    for (const auto window : impl->windows)
        XDestroyWindow (impl->display, window);
    XCloseDisplay (impl->display);
}

const char* WindowSession::api()
{
    return CLAP_WINDOW_API_X11;
}

// Callers check this before anything else: the constructor leaves the display null when it cannot
// be opened, and the methods that talk to the server pass it on unchecked.
bool WindowSession::connected() const
{
    return impl->display != nullptr;
}

clap_window_t WindowSession::createWindow (int width, int height)
{
    auto* display = impl->display;
    const auto created = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, (unsigned) width,
                                              (unsigned) height, 0, 0, 0x000000);
    // The session's connection hears nothing else, so its queue holds only
    // the key presses its windows receive.
    XSelectInput (display, created, KeyPressMask);
    XMapRaised (display, created);
    XSync (display, False);
    // X rejects the focus request for a window that is not viewable, and ignoreXError() would
    // swallow that error, so the mapping has to come first.
    XSetInputFocus (display, created, RevertToParent, CurrentTime);
    XSync (display, False);
    impl->windows.push_back (created);

    clap_window_t window {};
    window.api = CLAP_WINDOW_API_X11;
    window.x11 = created;
    return window;
}

void WindowSession::destroyWindow (const clap_window_t& window)
{
    const auto found = std::find (impl->windows.begin(), impl->windows.end(), (Window) window.x11);
    if (found == impl->windows.end())
        return;

    XDestroyWindow (impl->display, *found);
    XSync (impl->display, False);
    // The count goes before the list entry: erasing from the vector invalidates the iterator that
    // supplies the key.
    impl->keyPresses.erase (*found);
    impl->windows.erase (found);
}

// Nothing is pumped here; key presses wait in Xlib's queue until hostKeyPresses() counts them.
void WindowSession::dispatchEvents (int) {}

void WindowSession::flush()
{
    // False keeps the queued events. True would discard key presses that hostKeyPresses() has yet
    // to count.
    XSync (impl->display, False);
}

std::vector<std::uint32_t> WindowSession::capture (int width, int height)
{
    std::vector<std::uint32_t> pixels;
    auto* image = XGetImage (impl->display, impl->newest(), 0, 0, (unsigned) width, (unsigned) height, AllPlanes,
                             ZPixmap);
    // A failed read gives an empty vector, so callers can tell it from a black picture by its
    // size.
    if (image == nullptr)
        return pixels;

    pixels.reserve ((size_t) (width * height));
    // Pixel (x, y) lands at index y * width + x. The mask keeps the low 24 bits, so 0xff102030
    // becomes 0x102030.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back ((std::uint32_t) XGetPixel (image, x, y) & 0xffffffu);
    XDestroyImage (image);
    return pixels;
}

void WindowSession::moveTo (int x, int y)
{
    auto* display = impl->display;
    int rootX = 0, rootY = 0;
    Window child = 0;
    // XTest takes positions on the root window, not in ours. With the window's corner at (100,
    // 50), the point (10, 20) becomes (110, 70).
    XTranslateCoordinates (display, impl->newest(), DefaultRootWindow (display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent (display, -1, rootX, rootY, CurrentTime);
    XSync (display, False);
}

namespace
{
void pressAndRelease (Display* display, unsigned int button)
{
    XTestFakeButtonEvent (display, button, True, CurrentTime);
    XSync (display, False);
    XTestFakeButtonEvent (display, button, False, CurrentTime);
    XSync (display, False);
}
} // namespace

void WindowSession::click (int x, int y, Button button)
{
    moveTo (x, y);
    // X numbers the left button 1 and the right one 3; 2 would be the middle button.
    pressAndRelease (impl->display, button == Button::left ? 1 : 3);
}

void WindowSession::wheel (int x, int y, bool up)
{
    // X reports the wheel as buttons 4 (up) and 5 (down).
    moveTo (x, y);
    pressAndRelease (impl->display, up ? 4 : 5);
}

// Button 1 stays down when this returns, until release() lets it go, so pointer moves in between
// count as dragging.
void WindowSession::press (int x, int y)
{
    moveTo (x, y);
    XTestFakeButtonEvent (impl->display, 1, True, CurrentTime);
    XSync (impl->display, False);
}

void WindowSession::release (int x, int y)
{
    moveTo (x, y);
    XTestFakeButtonEvent (impl->display, 1, False, CurrentTime);
    XSync (impl->display, False);
}

void WindowSession::pressKey (Key key)
{
    // Indexed by the numeric value of Key, so the order here must match the enum's, and a new key
    // needs its entry at the same position.
    const KeySym symbols[] { XK_Return, XK_space, XK_Tab, XK_Left, XK_Right, XK_Up, XK_Down, XK_Escape };
    auto* display = impl->display;
    const auto code = XKeysymToKeycode (display, symbols[(int) key]);
    // The key goes to whichever window holds the keyboard focus, wherever the pointer is.
    XTestFakeKeyEvent (display, code, True, CurrentTime);
    XSync (display, False);
    XTestFakeKeyEvent (display, code, False, CurrentTime);
    XSync (display, False);
}

bool WindowSession::hostHasKeyboardFocus()
{
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus (impl->display, &focus, &revertTo);
    // Without the zero test, a display with no focus window and a session with no windows would
    // compare equal and report focus.
    return focus != 0 && focus == impl->newest();
}

int WindowSession::hostKeyPresses()
{
    auto* display = impl->display;
    // The round trip brings in events the server has already sent, so the loop below sees presses
    // made just before this call.
    XSync (display, False);
    while (XPending (display) > 0)
    {
        XEvent event {};
        XNextEvent (display, &event);
        if (event.type == KeyPress)
            ++impl->keyPresses[event.xkey.window];
    }
    // The total runs since the window was created, not since the last call, so tests compare two
    // readings. A window without presses gets a zero entry here.
    return impl->keyPresses[impl->newest()];
}

std::optional<WindowSession::ScreenArea> WindowSession::findMenuWindow()
{
    auto* display = impl->display;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::optional<ScreenArea> found;
    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return found;

    // Menus are override-redirect windows: no window manager frames them.
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes {};
        const bool own = std::find (impl->windows.begin(), impl->windows.end(), children[i]) != impl->windows.end();
        // The largest candidate wins: a 200 by 300 menu (60000) replaces a 120 by 40 tooltip
        // (4800). On equal areas the first one found stays.
        if (! own && XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable
            && attributes.override_redirect
            && (! found.has_value() || attributes.width * attributes.height > found->width * found->height))
            found = ScreenArea { attributes.x, attributes.y, attributes.width, attributes.height };
    }
    // Xlib allocates the child list, and the caller has to free it.
    if (children != nullptr)
        XFree (children);
    return found;
}

// Takes root coordinates, the same ones findMenuWindow() returns, so a point inside that area
// needs no translation.
void WindowSession::clickOnScreen (int x, int y)
{
    XTestFakeMotionEvent (impl->display, -1, x, y, CurrentTime);
    XSync (impl->display, False);
    pressAndRelease (impl->display, 1);
}

void WindowSession::drag (const std::vector<Point>& path)
{
    if (path.empty())
        return;

    // One round trip for the whole path, so that the moves reach the editor
    // as fast as the server makes them.
    auto* display = impl->display;
    const auto moveWithoutSync = [&] (Point point) {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates (display, impl->newest(), DefaultRootWindow (display), point.x, point.y, &rootX, &rootY,
                               &child);
        XTestFakeMotionEvent (display, -1, rootX, rootY, CurrentTime);
    };
    moveTo (path.front().x, path.front().y);
    XTestFakeButtonEvent (display, 1, True, CurrentTime);
    XSync (display, False);
    // The first point was already used for the press, so a path of one point is a plain click. The
    // button is released at the last point.
    for (size_t i = 1; i < path.size(); ++i)
        moveWithoutSync (path[i]);
    XSync (display, False);
    XTestFakeButtonEvent (display, 1, False, CurrentTime);
    XSync (display, False);
}
} // namespace quillane::test
