#pragma once

#include "clap/abi/clap.h"

#include <juce_events/juce_events.h>

#include <vector>

/** Runs JUCE's message loop inside the host's main thread while the editor is
    open. On Linux, JUCE's event loop is a set of file descriptors (the message
    queue, the X11 connection, ...): they are registered with the host's
    "clap.posix-fd-support" and serviced when the host reports them readable.
    A host timer also polls them, for hosts without fd support. On Windows the
    host's own message loop dispatches JUCE's messages: nothing is asked for. */
class HostEventLoop
{
public:
    /** Told before and after JUCE's callbacks for a descriptor run, to look
        at what they did to the window system. */
    class Watcher
    {
    public:
        virtual ~Watcher() = default;
        virtual void beforeEvents (int fd) = 0;
        virtual void afterEvents (int fd) = 0;
    };

    explicit HostEventLoop (const clap_host_t& host, Watcher* watcher = nullptr);
    ~HostEventLoop();

    /** Main thread: starts or stops servicing JUCE's event loop. */
    void start();
    void stop();

    /** The host's callbacks; true when the id or fd was ours. */
    bool onTimer (clap_id timerId);
    bool onFd (int fd);

private:
    void synchroniseFds();
    void serviceReadyFds();
    void runCallbackFor (int fd);

    const clap_host_t& host;
    Watcher* const watcher;
    const clap_host_timer_support_t* hostTimers = nullptr;
    const clap_host_posix_fd_support_t* hostFds = nullptr;
    clap_id timerId = CLAP_INVALID_ID;
    std::vector<int> registeredFds;
    struct FdListener;
    std::unique_ptr<FdListener> fdListener;
    bool running = false;
};
