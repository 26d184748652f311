// JUCE's own X11 declarations: its display connection and the Xlib
// functions it loaded.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "clap/X11HostKeyboard.h"

namespace
{
constexpr long keyEvents = KeyPressMask | KeyReleaseMask;

juce::X11Symbols& xlib()
{
    return *juce::X11Symbols::getInstance();
}

::Display* juceDisplay()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    return system != nullptr ? system->getDisplay() : nullptr;
}

/** JUCE reads the window system's events, a button press among them, only
    in the callback of its display connection's descriptor. */
bool isJuceDisplayFd (int fd)
{
    auto* display = juceDisplay();
    return display != nullptr && fd == xlib().xConnectionNumber (display);
}

/** Drops the error of a request that may fail (its window went meanwhile)
    instead of handing it to the host's handler: Xlib's default one ends the
    process. */
int ignoreError (::Display*, XErrorEvent*)
{
    return 0;
}

/** JUCE holds keys while a component has its keyboard focus (it takes it
    only to hear keys) or a modal component, a menu, is open. */
bool juceHoldsKeys()
{
    return juce::Component::getCurrentlyFocusedComponent() != nullptr
           || juce::Component::getNumCurrentlyModalComponents() > 0;
}

bool isJuceWindow (::Window window)
{
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if ((::Window) (juce::pointer_sized_uint) juce::ComponentPeer::getPeer (i)->getNativeHandle() == window)
            return true;
    return false;
}
} // namespace

/** A display connection of its own for reading and moving the focus. Its
    round trips leave JUCE's connection alone, which would otherwise read
    ahead events that then wait in its queue, announced by no readable
    descriptor. JUCE waits for the server after it moves the focus (a round
    trip), so what this connection reads after JUCE's callbacks shows it. */
struct X11HostKeyboard::Connection
{
    ::Display* const display = xlib().xOpenDisplay (
        juce::SystemStats::getEnvironmentVariable ("DISPLAY", ":0.0").toRawUTF8());

    ~Connection()
    {
        if (display != nullptr)
            xlib().xCloseDisplay (display);
    }

    Focus focus() const
    {
        ::Window window = 0;
        int revertTo = 0;
        xlib().xGetInputFocus (display, &window, &revertTo);
        return { window, revertTo };
    }

    /** Where the focus falls when the window that had it goes. */
    bool isNowhere (::Window window) const { return window == None || window == xlib().xDefaultRootWindow (display); }

    void give (Focus focus) const
    {
        const auto previous = xlib().xSetErrorHandler (ignoreError);
        xlib().xSetInputFocus (display, focus.window, focus.revertTo, CurrentTime);
        xlib().xSync (display, False);
        xlib().xSetErrorHandler (previous);
    }
};

X11HostKeyboard::X11HostKeyboard (juce::Component& window_) : window (window_) {}

X11HostKeyboard::~X11HostKeyboard() = default;

void X11HostKeyboard::beforeEvents (int fd)
{
    // While JUCE holds the keys, the host's focus is the one from before.
    if (connection == nullptr || ! isJuceDisplayFd (fd) || juceHoldsKeys())
        return;

    if (const auto focus = connection->focus(); ! isJuceWindow (focus.window))
        hostFocus = focus;
}

void X11HostKeyboard::afterEvents (int fd)
{
    follow (isJuceDisplayFd (fd));
}

void X11HostKeyboard::windowChanged()
{
    follow (true);
}

void X11HostKeyboard::follow (bool focusMayHaveMoved)
{
    followNativeWindow();

    const auto holds = juceHoldsKeys();
    selectKeys (holds);

    // JUCE took the focus with a click, or kept it until it let its keys go
    // (if a menu's window had it, it fell to the root as the menu closed).
    if (connection != nullptr && hostFocus.has_value() && ! holds && (focusMayHaveMoved || juceHeldKeys))
    {
        const auto focus = connection->focus();
        if (focus.window != hostFocus->window
            && (isJuceWindow (focus.window) || (juceHeldKeys && connection->isNowhere (focus.window))))
            connection->give (*hostFocus);
    }
    juceHeldKeys = holds;
}

void X11HostKeyboard::followNativeWindow()
{
    const auto current = (::Window) (juce::pointer_sized_uint) window.getWindowHandle();
    if (current == nativeWindow)
        return;

    nativeWindow = current;
    juceEventMask = 0;
    keysSelected = false;
    if (current == 0)
        return;

    if (connection == nullptr)
    {
        connection = std::make_unique<Connection>();
        if (connection->display == nullptr)
            connection.reset();
    }

    // JUCE selects its events once, as it makes the window.
    XWindowAttributes attributes {};
    if (xlib().xGetWindowAttributes (juceDisplay(), current, &attributes) == 0)
        return;

    juceEventMask = attributes.your_event_mask;
    keysSelected = (juceEventMask & keyEvents) != 0;
}

void X11HostKeyboard::selectKeys (bool select)
{
    if (juceEventMask == 0 || connection == nullptr || select == keysSelected)
        return;

    auto* display = juceDisplay();
    xlib().xSelectInput (display, nativeWindow, select ? juceEventMask | keyEvents : juceEventMask & ~keyEvents);
    xlib().xFlush (display);
    keysSelected = select;
}
