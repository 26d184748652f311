// WindowSession on Win32: a top-level window on the desktop. The editor's
// windows live on the host's thread, so the host's message loop dispatches
// their messages too, as in any Windows host.
#include "tests/clap/WindowSession.h"

#ifndef WIN32_LEAN_AND_MEAN
 #define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
 #define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>

namespace quillane::test
{
namespace
{
// Drives a real desktop window for tests: it creates host windows, injects mouse and keyboard
// input, and reads the painted result back from the screen. Input goes through SendInput into the
// system's queue and comes back as messages, which dispatchPending hands to the windows of the
// calling thread. The impl's window list is shared state, and its last entry is the target for
// capture, pointer moves and the focus and key queries. Windows belong to the thread that creates
// them, so creation, dispatching and destruction have to stay on one thread.
constexpr const wchar_t* windowClassName = L"QuillaneTestHostWindow";

/** A host window counts the key presses it receives in its user data. */
LRESULT CALLBACK hostWindowProc (HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The count starts at zero because a new window's user data is zero. Auto-repeated key-downs
    // count too, and the message still goes on to the default handling.
    if (message == WM_KEYDOWN)
        SetWindowLongPtrW (window, GWLP_USERDATA, GetWindowLongPtrW (window, GWLP_USERDATA) + 1);
    return DefWindowProcW (window, message, wParam, lParam);
}

bool registerWindowClass()
{
    // The static runs the registration once per process, so later sessions reuse its result.
    // Registering the same class name a second time would fail.
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof (windowClass);
        windowClass.lpfnWndProc = hostWindowProc;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.hCursor = LoadCursorW (nullptr, MAKEINTRESOURCEW (32512)); // IDC_ARROW
        windowClass.hbrBackground = static_cast<HBRUSH> (GetStockObject (BLACK_BRUSH));
        windowClass.lpszClassName = windowClassName;
        return RegisterClassExW (&windowClass);
    }();
    return atom != 0;
}

// The visibility argument is 0 for a hidden window or WS_VISIBLE. WS_CLIPCHILDREN keeps the host's
// black background from painting over an embedded child window.
HWND createPopup (int width, int height, DWORD visibility)
{
    return CreateWindowExW (0, windowClassName, L"Quillane test host", WS_POPUP | WS_CLIPCHILDREN | visibility, 0, 0,
                            width, height, nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
}

void dispatchPending()
{
    MSG message;
    // The null window filter takes messages for every window of this thread, the editor's
    // included. PeekMessageW returns at once when the queue is empty, so this never waits.
    while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage (&message);
        DispatchMessageW (&message);
    }
}
} // namespace

struct WindowSession::Impl
{
    bool desktop = false;
    std::vector<HWND> windows; // the newest last

    HWND newest() const { return windows.empty() ? nullptr : windows.back(); }
};

WindowSession::WindowSession() : impl (std::make_unique<Impl>())
{
    // Under wine without an X display no window can be made (and the
    // editor's window system would fail when its window closes).
    if (! registerWindowClass())
        return;

    // The hidden probe never enters the window list, and its outcome fixes what connected()
    // reports for the session's lifetime.
    if (const auto probe = createPopup (1, 1, 0))
    {
        impl->desktop = true;
        DestroyWindow (probe);
    }
}

WindowSession::~WindowSession()
{
    for (const auto window : impl->windows)
        DestroyWindow (window);
    dispatchPending();
}

const char* WindowSession::api()
{
    return CLAP_WINDOW_API_WIN32;
}

bool WindowSession::connected() const
{
    return impl->desktop;
}

clap_window_t WindowSession::createWindow (int width, int height)
{
    // A popup has no frame, so its client area is the whole window.
    const auto created = createPopup (width, height, WS_VISIBLE);
    SetForegroundWindow (created);
    SetFocus (created);
    // Sends any pending paint straight to the window rather than leaving it until the queue is
    // otherwise empty.
    UpdateWindow (created);
    dispatchPending();
    impl->windows.push_back (created);

    clap_window_t window {};
    window.api = CLAP_WINDOW_API_WIN32;
    window.win32 = created;
    return window;
}

void WindowSession::destroyWindow (const clap_window_t& window)
{
    // A handle that isn't in the list is ignored, so destroying the same window twice does nothing
    // the second time.
    const auto found = std::find (impl->windows.begin(), impl->windows.end(), static_cast<HWND> (window.win32));
    if (found == impl->windows.end())
        return;

    DestroyWindow (*found);
    impl->windows.erase (found);
    dispatchPending();
}

void WindowSession::dispatchEvents (int timeoutMs)
{
    // With no handles to wait for, this wakes on any kind of queued message or input, or at the
    // timeout.
    MsgWaitForMultipleObjects (0, nullptr, FALSE, (DWORD) timeoutMs, QS_ALLINPUT);
    dispatchPending();
}

void WindowSession::flush()
{
    dispatchPending();
    GdiFlush();
}

std::vector<std::uint32_t> WindowSession::capture (int width, int height)
{
    std::vector<std::uint32_t> pixels;
    POINT origin { 0, 0 };
    if (impl->newest() == nullptr || ! ClientToScreen (impl->newest(), &origin))
        return pixels;

    // Copied from the screen, editor and all, as the user sees it, into a
    // top-down 32-bit DIB whose pixels read as 0x00RRGGBB.
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    const auto screen = GetDC (nullptr);
    const auto memory = CreateCompatibleDC (screen);
    void* bits = nullptr;
    // The bitmap owns the memory behind bits, so the pixels have to be copied out before
    // DeleteObject.
    if (const auto dib = CreateDIBSection (screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0))
    {
        const auto previous = SelectObject (memory, dib);
        if (BitBlt (memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY))
        {
            // GDI may batch the copy, so it must be finished before the memory is read directly.
            GdiFlush();
            const auto* first = static_cast<const std::uint32_t*> (bits);
            pixels.reserve ((size_t) (width * height));
            // Rows need no padding at four bytes a pixel, so one index runs through the whole
            // image: at width 3, row 1 starts at index 3. The mask clears the unused top byte.
            for (size_t i = 0; i < (size_t) (width * height); ++i)
                pixels.push_back (first[i] & 0xffffffu);
        }
        // A bitmap can't be deleted while it is selected into a device context, so the previous
        // one goes back first.
        SelectObject (memory, previous);
        DeleteObject (dib);
    }
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return pixels;
}

void WindowSession::moveTo (int x, int y)
{
    POINT point { x, y };
    ClientToScreen (impl->newest(), &point);
    SetCursorPos (point.x, point.y);
    dispatchPending();
}

namespace
{
// An up flag of 0 sends the first event alone, as the wheel and the separate press and release
// need.
void sendMouse (DWORD down, DWORD up, DWORD data = 0)
{
    INPUT inputs[2] {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = down;
    inputs[0].mi.mouseData = data;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = up;
    SendInput (up != 0 ? 2 : 1, inputs, sizeof (INPUT));
}
} // namespace

// The move is dispatched but the button events stay queued until the next dispatch, so a caller
// must dispatch before checking their effect.
void WindowSession::click (int x, int y, Button button)
{
    moveTo (x, y);
    if (button == Button::left)
        sendMouse (MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    else
        sendMouse (MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
}

void WindowSession::wheel (int x, int y, bool up)
{
    moveTo (x, y);
    // Turning down passes -120 through the unsigned field as 0xFFFFFF88, which Windows reads back
    // as signed.
    sendMouse (MOUSEEVENTF_WHEEL, 0, (DWORD) (up ? WHEEL_DELTA : -WHEEL_DELTA));
}

void WindowSession::press (int x, int y)
{
    moveTo (x, y);
    sendMouse (MOUSEEVENTF_LEFTDOWN, 0);
}

void WindowSession::release (int x, int y)
{
    moveTo (x, y);
    sendMouse (MOUSEEVENTF_LEFTUP, 0);
}

void WindowSession::pressKey (Key key)
{
    // The order must match the Key enum, whose value is the index: Key::tab is 2 and picks VK_TAB.
    const WORD keys[] { VK_RETURN, VK_SPACE, VK_TAB, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_ESCAPE };
    INPUT inputs[2] {};
    for (auto& input : inputs)
    {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = keys[(int) key];
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput (2, inputs, sizeof (INPUT));
}

bool WindowSession::hostHasKeyboardFocus()
{
    dispatchPending();
    // Without the null check, no focus and no open window would compare equal and count as focus.
    return GetFocus() != nullptr && GetFocus() == impl->newest();
}

int WindowSession::hostKeyPresses()
{
    dispatchPending();
    return impl->newest() == nullptr ? 0 : (int) GetWindowLongPtrW (impl->newest(), GWLP_USERDATA);
}

std::optional<WindowSession::ScreenArea> WindowSession::findMenuWindow()
{
    // EnumWindows finishes before it returns, so its callback can safely use this local through
    // the pointer.
    struct Search
    {
        const std::vector<HWND>& own;
        std::optional<ScreenArea> found;
    } search { impl->windows, {} };

    // The editor's windows belong to this process; the other visible
    // top-level ones are the menu it popped up and its drop shadows.
    EnumWindows (
        [] (HWND window, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*> (context);
            DWORD process = 0;
            GetWindowThreadProcessId (window, &process);
            RECT r {};
            const bool own = std::find (s.own.begin(), s.own.end(), window) != s.own.end();
            if (! own && process == GetCurrentProcessId() && IsWindowVisible (window) && GetWindowRect (window, &r))
            {
                const ScreenArea area { r.left, r.top, r.right - r.left, r.bottom - r.top };
                // A 150 x 200 menu (30000) replaces a 5 x 200 shadow (1000) whichever is listed
                // first; on a tie the earlier window stays.
                if (area.width > 0 && area.height > 0
                    && (! s.found.has_value() || area.width * area.height > s.found->width * s.found->height))
                    s.found = area;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM> (&search));
    return search.found;
}

void WindowSession::clickOnScreen (int x, int y)
{
    SetCursorPos (x, y);
    dispatchPending();
    sendMouse (MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

void WindowSession::drag (const std::vector<Point>& path)
{
    if (path.empty())
        return;

    // Windows keeps only the newest pointer move in a queue: moveTo
    // dispatches each move before the next.
    moveTo (path.front().x, path.front().y);
    sendMouse (MOUSEEVENTF_LEFTDOWN, 0);
    // The press is handled before the pointer leaves the first point. A path of one point becomes
    // a plain click there.
    dispatchPending();
    for (size_t i = 1; i < path.size(); ++i)
        moveTo (path[i].x, path[i].y);
    sendMouse (MOUSEEVENTF_LEFTUP, 0);
}
} // namespace quillane::test
