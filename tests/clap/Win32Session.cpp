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

namespace quillane::test
{
namespace
{
constexpr const wchar_t* windowClassName = L"QuillaneTestHostWindow";

bool registerWindowClass()
{
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof (windowClass);
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.hCursor = LoadCursorW (nullptr, MAKEINTRESOURCEW (32512)); // IDC_ARROW
        windowClass.hbrBackground = static_cast<HBRUSH> (GetStockObject (BLACK_BRUSH));
        windowClass.lpszClassName = windowClassName;
        return RegisterClassExW (&windowClass);
    }();
    return atom != 0;
}

HWND createPopup (int width, int height, DWORD visibility)
{
    return CreateWindowExW (0, windowClassName, L"Quillane test host", WS_POPUP | WS_CLIPCHILDREN | visibility, 0, 0,
                            width, height, nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
}

void dispatchPending()
{
    MSG message;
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
    HWND window = nullptr;
};

WindowSession::WindowSession() : impl (std::make_unique<Impl>())
{
    // Under wine without an X display no window can be made (and the
    // editor's window system would fail when its window closes).
    if (! registerWindowClass())
        return;

    if (const auto probe = createPopup (1, 1, 0))
    {
        impl->desktop = true;
        DestroyWindow (probe);
    }
}

WindowSession::~WindowSession()
{
    if (impl->window != nullptr)
    {
        DestroyWindow (impl->window);
        dispatchPending();
    }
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
    impl->window = createPopup (width, height, WS_VISIBLE);
    SetForegroundWindow (impl->window);
    UpdateWindow (impl->window);
    dispatchPending();

    clap_window_t window {};
    window.api = CLAP_WINDOW_API_WIN32;
    window.win32 = impl->window;
    return window;
}

void WindowSession::dispatchEvents (int timeoutMs)
{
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
    if (impl->window == nullptr || ! ClientToScreen (impl->window, &origin))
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
    if (const auto dib = CreateDIBSection (screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0))
    {
        const auto previous = SelectObject (memory, dib);
        if (BitBlt (memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY))
        {
            GdiFlush();
            const auto* first = static_cast<const std::uint32_t*> (bits);
            pixels.reserve ((size_t) (width * height));
            for (size_t i = 0; i < (size_t) (width * height); ++i)
                pixels.push_back (first[i] & 0xffffffu);
        }
        SelectObject (memory, previous);
        DeleteObject (dib);
    }
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return pixels;
}

void WindowSession::click (int x, int y)
{
    POINT point { x, y };
    ClientToScreen (impl->window, &point);
    SetCursorPos (point.x, point.y);
    dispatchPending();

    INPUT inputs[2] {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput (2, inputs, sizeof (INPUT));
}

void WindowSession::drag (const std::vector<Point>& path)
{
    if (path.empty())
        return;

    // Windows keeps only the newest pointer move in a queue: each move is
    // dispatched before the next.
    const auto moveTo = [this] (Point point) {
        POINT onScreen { point.x, point.y };
        ClientToScreen (impl->window, &onScreen);
        SetCursorPos (onScreen.x, onScreen.y);
        dispatchPending();
    };
    moveTo (path.front());
    INPUT input {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput (1, &input, sizeof (INPUT));
    dispatchPending();
    for (size_t i = 1; i < path.size(); ++i)
        moveTo (path[i]);
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput (1, &input, sizeof (INPUT));
}
} // namespace quillane::test
