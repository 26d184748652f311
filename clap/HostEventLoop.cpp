/*
 * Lets a host's main loop drive JUCE's event handling while an editor is open. On Linux, start
 * asks the host for a timer and for a watch on JUCE's file descriptors, and the host's calls come
 * back through onTimer and onFd to run JUCE's callbacks. Elsewhere neither is requested. The list
 * of registered descriptors follows JUCE's own until stop hands everything back.
 */
#include "clap/HostEventLoop.h"

#if JUCE_LINUX
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
 #include <poll.h>
#endif

#include <algorithm>

namespace
{
// About 62 calls a second (1000 / 16).
constexpr uint32_t pollIntervalMs = 16;
} // namespace

#if JUCE_LINUX
struct HostEventLoop::FdListener : juce::LinuxEventLoopInternal::Listener
{
    explicit FdListener (HostEventLoop& owner_) : owner (owner_)
    {
        juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);
    }
    ~FdListener() override { juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this); }
    void fdCallbacksChanged() override { owner.synchroniseFds(); }

    HostEventLoop& owner;
};
#else
struct HostEventLoop::FdListener
{
    explicit FdListener (HostEventLoop&) {}
};
#endif

HostEventLoop::HostEventLoop (const clap_host_t& host_, Watcher* watcher_) : host (host_), watcher (watcher_) {}

HostEventLoop::~HostEventLoop()
{
    stop();
}

void HostEventLoop::start()
{
    if (running)
        return;

    running = true;
#if JUCE_LINUX
    // Elsewhere the host's own message loop runs JUCE's: nothing to ask for.
    hostTimers = static_cast<const clap_host_timer_support_t*> (host.get_extension (&host, CLAP_EXT_TIMER_SUPPORT));
    hostFds = static_cast<const clap_host_posix_fd_support_t*> (host.get_extension (&host, CLAP_EXT_POSIX_FD_SUPPORT));
#endif

    // A refused timer is marked invalid so that stop does not unregister it.
    if (hostTimers != nullptr && ! hostTimers->register_timer (&host, pollIntervalMs, &timerId))
        timerId = CLAP_INVALID_ID;

    fdListener = std::make_unique<FdListener> (*this);
    // The listener reports only later changes; this call picks up the descriptors JUCE already
    // had.
    synchroniseFds();
}

void HostEventLoop::stop()
{
    if (! running)
        return;

    running = false;
    // Goes first, so that no change in JUCE's list can register descriptors again during the
    // teardown.
    fdListener.reset();
    if (hostFds != nullptr)
        for (const auto fd : registeredFds)
            hostFds->unregister_fd (&host, fd);
    registeredFds.clear();

    if (hostTimers != nullptr && timerId != CLAP_INVALID_ID)
        hostTimers->unregister_timer (&host, timerId);
    timerId = CLAP_INVALID_ID;
}

void HostEventLoop::synchroniseFds()
{
#if JUCE_LINUX
    if (hostFds == nullptr)
        return;

    auto wanted = juce::LinuxEventLoopInternal::getRegisteredFds();
    // With 5 and 7 registered and 7 and 9 wanted, 5 is unregistered, 7 is kept without a second
    // registration and 9 is added. If the host refuses 9 it stays off the list, and the next
    // change tries it again.
    for (const auto fd : registeredFds)
        if (std::find (wanted.begin(), wanted.end(), fd) == wanted.end())
            hostFds->unregister_fd (&host, fd);

    std::vector<int> kept;
    for (const auto fd : wanted)
    {
        const auto known = std::find (registeredFds.begin(), registeredFds.end(), fd) != registeredFds.end();
        if (known || hostFds->register_fd (&host, fd, CLAP_POSIX_FD_READ))
            kept.push_back (fd);
    }
    registeredFds = std::move (kept);
#endif
}

bool HostEventLoop::onTimer (clap_id id)
{
    if (! running || id != timerId)
        return false;

    // Goes through JUCE's whole list, so descriptors the host refused to watch are still served at
    // each tick.
    serviceReadyFds();
    return true;
}

bool HostEventLoop::onFd (int fd)
{
#if JUCE_LINUX
    if (running && std::find (registeredFds.begin(), registeredFds.end(), fd) != registeredFds.end())
    {
        runCallbackFor (fd);
        return true;
    }
#else
    juce::ignoreUnused (fd);
#endif
    return false;
}

void HostEventLoop::serviceReadyFds()
{
#if JUCE_LINUX
    // Only descriptors that are readable now, so no callback ever blocks.
    for (const auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
    {
        pollfd descriptor { fd, POLLIN, 0 };
        // poll also returns a positive count for errors and hang-ups, hence the test for POLLIN.
        if (::poll (&descriptor, 1, 0) > 0 && (descriptor.revents & POLLIN) != 0)
            runCallbackFor (fd);
    }
#endif
}

void HostEventLoop::runCallbackFor ([[maybe_unused]] int fd)
{
#if JUCE_LINUX
    // Timer and descriptor calls both pass through here, so the watcher brackets each callback
    // whichever way it was triggered.
    if (watcher != nullptr)
        watcher->beforeEvents (fd);
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
    if (watcher != nullptr)
        watcher->afterEvents (fd);
#endif
}
