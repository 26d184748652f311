/*
 * Plays the host side of CLAP: a clap_host_t whose callbacks count the plug-in's calls and record
 * what it asked for. The plug-in obtains extension tables through extension(), and their callbacks
 * find the TestHost again through host_data. Requests for callbacks, timers and descriptors are
 * stored until a test serves them with pumpMainThread(), runTimers() or pumpFds(). Timers,
 * descriptors, log messages, track info and the details of the last calls are guarded by m_mutex,
 * which is not held while the plug-in is being called.
 */
#include "tests/host/TestHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#if ! defined(_WIN32)
 #include <poll.h>
#endif

namespace quillane::test
{

// The C callbacks of the host and its extensions; each finds its TestHost through host_data.
struct TestHost::Callbacks
{
    static const void* CLAP_ABI getExtension (const clap_host_t* host, const char* id)
    {
        return id ? from (host).extension (id) : nullptr;
    }
    static void CLAP_ABI requestRestart (const clap_host_t* host) { from (host).count (HostCall::RequestRestart); }
    static void CLAP_ABI requestProcess (const clap_host_t* host) { from (host).count (HostCall::RequestProcess); }
    static void CLAP_ABI requestCallback (const clap_host_t* host)
    {
        auto& self = from (host);
        self.count (HostCall::RequestCallback);
        // A flag, not a counter: several requests before the next pumpMainThread() lead to one
        // on_main_thread call.
        self.m_callbackRequested = true;
    }

    static void CLAP_ABI paramsRescan (const clap_host_t* host, clap_param_rescan_flags flags)
    {
        auto& self = from (host);
        self.count (HostCall::ParamsRescan);
        // Flags add up until resetCallCounts(), so a test sees the union of all rescans: 1
        // followed by 4 reads as 5.
        self.m_paramsRescanFlags |= flags;
    }
    static void CLAP_ABI paramsClear (const clap_host_t* host, clap_id paramId, clap_param_clear_flags flags)
    {
        auto& self = from (host);
        self.count (HostCall::ParamsClear);
        const std::lock_guard lock (self.m_mutex);
        self.m_lastClear = ParamClear { paramId, flags };
    }
    static void CLAP_ABI paramsRequestFlush (const clap_host_t* host)
    {
        from (host).count (HostCall::ParamsRequestFlush);
    }

    static void CLAP_ABI stateMarkDirty (const clap_host_t* host) { from (host).count (HostCall::StateMarkDirty); }
    static void CLAP_ABI latencyChanged (const clap_host_t* host) { from (host).count (HostCall::LatencyChanged); }
    static void CLAP_ABI tailChanged (const clap_host_t* host) { from (host).count (HostCall::TailChanged); }

    static bool CLAP_ABI audioPortsIsRescanFlagSupported (const clap_host_t*, std::uint32_t) { return true; }
    static void CLAP_ABI audioPortsRescan (const clap_host_t* host, std::uint32_t flags)
    {
        auto& self = from (host);
        self.count (HostCall::AudioPortsRescan);
        self.m_audioPortsRescanFlags |= flags;
    }

    static std::uint32_t CLAP_ABI notePortsSupportedDialects (const clap_host_t*)
    {
        return CLAP_NOTE_DIALECT_CLAP | CLAP_NOTE_DIALECT_MIDI;
    }
    static void CLAP_ABI notePortsRescan (const clap_host_t* host, std::uint32_t)
    {
        from (host).count (HostCall::NotePortsRescan);
    }

    static void CLAP_ABI guiResizeHintsChanged (const clap_host_t* host)
    {
        from (host).count (HostCall::GuiResizeHintsChanged);
    }
    static bool CLAP_ABI guiRequestResize (const clap_host_t* host, std::uint32_t width, std::uint32_t height)
    {
        auto& self = from (host);
        self.count (HostCall::GuiRequestResize);
        const std::lock_guard lock (self.m_mutex);
        self.m_lastRequestedSize = GuiSize { width, height };
        return true;
    }
    static bool CLAP_ABI guiRequestShow (const clap_host_t* host)
    {
        from (host).count (HostCall::GuiRequestShow);
        return true;
    }
    static bool CLAP_ABI guiRequestHide (const clap_host_t* host)
    {
        from (host).count (HostCall::GuiRequestHide);
        return true;
    }
    static void CLAP_ABI guiClosed (const clap_host_t* host, bool wasDestroyed)
    {
        auto& self = from (host);
        self.count (HostCall::GuiClosed);
        const std::lock_guard lock (self.m_mutex);
        self.m_lastClosedWasDestroyed = wasDestroyed;
    }

    static bool CLAP_ABI registerTimer (const clap_host_t* host, std::uint32_t periodMs, clap_id* timerId)
    {
        auto& self = from (host);
        self.count (HostCall::RegisterTimer);
        // The call is counted before this check, so callCount() includes refused registrations.
        if (! timerId)
            return false;
        const std::lock_guard lock (self.m_mutex);
        *timerId = self.m_nextTimerId++;
        // The id counter moves on with each registration and does not go back when a timer is
        // removed, so a stale id does not match a newer timer.
        self.m_timers.push_back ({ *timerId, periodMs });
        return true;
    }
    static bool CLAP_ABI unregisterTimer (const clap_host_t* host, clap_id timerId)
    {
        auto& self = from (host);
        self.count (HostCall::UnregisterTimer);
        const std::lock_guard lock (self.m_mutex);
        // erase_if returns the number of entries removed, so an unknown id gives false.
        return std::erase_if (self.m_timers, [timerId] (const auto& t) { return t.id == timerId; }) > 0;
    }

    // The caller must hold m_mutex for as long as it uses the iterator, because registering or
    // unregistering a descriptor can invalidate it. Gives end() for a descriptor that is not
    // registered.
    static std::vector<RegisteredFd>::iterator findFd (std::vector<RegisteredFd>& fds, int fd)
    {
        return std::find_if (fds.begin(), fds.end(), [fd] (const auto& f) { return f.fd == fd; });
    }
    static bool CLAP_ABI registerFd (const clap_host_t* host, int fd, clap_posix_fd_flags_t flags)
    {
        auto& self = from (host);
        self.count (HostCall::RegisterFd);
        const std::lock_guard lock (self.m_mutex);
        // Keeps one entry per descriptor, which lets modifyFd change the first match without
        // looking further. A second registration fails and leaves the flags as they were.
        if (fd < 0 || findFd (self.m_fds, fd) != self.m_fds.end())
            return false;
        self.m_fds.push_back ({ fd, flags });
        return true;
    }
    static bool CLAP_ABI modifyFd (const clap_host_t* host, int fd, clap_posix_fd_flags_t flags)
    {
        auto& self = from (host);
        self.count (HostCall::ModifyFd);
        const std::lock_guard lock (self.m_mutex);
        const auto registered = findFd (self.m_fds, fd);
        if (registered == self.m_fds.end())
            return false;
        registered->flags = flags;
        return true;
    }
    static bool CLAP_ABI unregisterFd (const clap_host_t* host, int fd)
    {
        auto& self = from (host);
        self.count (HostCall::UnregisterFd);
        const std::lock_guard lock (self.m_mutex);
        return std::erase_if (self.m_fds, [fd] (const auto& f) { return f.fd == fd; }) > 0;
    }

    static bool CLAP_ABI trackInfoGet (const clap_host_t* host, clap_track_info_t* info)
    {
        auto& self = from (host);
        self.count (HostCall::TrackInfoGet);
        const std::lock_guard lock (self.m_mutex);
        // False until a test has set track info. The copy is made under the lock, so
        // setTrackInfo() on another thread cannot change the data halfway through.
        if (! info || ! self.m_trackInfo)
            return false;
        *info = *self.m_trackInfo;
        return true;
    }

    static void CLAP_ABI log (const clap_host_t* host, clap_log_severity severity, const char* message)
    {
        auto& self = from (host);
        self.count (HostCall::Log);
        // Copies the text, as the message pointer need not outlive the call, and replaces null,
        // from which a std::string must not be built.
        const std::string text = message ? message : "";
        // Severities rise from debug through info to warning and beyond, so debug and info
        // messages go to the stored log alone.
        if (severity >= CLAP_LOG_WARNING)
            std::fprintf (stderr, "[plug-in log, severity %d] %s\n", static_cast<int> (severity), text.c_str());
        const std::lock_guard lock (self.m_mutex);
        self.m_log.push_back ({ severity, text });
    }

    static bool CLAP_ABI isMainThread (const clap_host_t* host) { return from (host).isMainThread(); }
    static bool CLAP_ABI isAudioThread (const clap_host_t* host) { return from (host).isAudioThread(); }

    // The tables hold no instance data, so all hosts share them, and their static storage keeps
    // the pointers given to plug-ins valid. Initialisation is by position: the order must match
    // CLAP's structs.
    static constexpr clap_host_params_t params { paramsRescan, paramsClear, paramsRequestFlush };
    static constexpr clap_host_state_t state { stateMarkDirty };
    static constexpr clap_host_latency_t latency { latencyChanged };
    static constexpr clap_host_tail_t tail { tailChanged };
    static constexpr clap_host_audio_ports_t audioPorts { audioPortsIsRescanFlagSupported, audioPortsRescan };
    static constexpr clap_host_note_ports_t notePorts { notePortsSupportedDialects, notePortsRescan };
    static constexpr clap_host_gui_t gui { guiResizeHintsChanged, guiRequestResize, guiRequestShow, guiRequestHide,
                                           guiClosed };
    static constexpr clap_host_timer_support_t timerSupport { registerTimer, unregisterTimer };
    static constexpr clap_host_posix_fd_support_t posixFdSupport { registerFd, modifyFd, unregisterFd };
    static constexpr clap_host_track_info_t trackInfo { trackInfoGet };
    static constexpr clap_host_log_t logExtension { log };
    static constexpr clap_host_thread_check_t threadCheck { isMainThread, isAudioThread };
};

// host_data points to this object, so it must outlive every plug-in that holds the host pointer.
// The constructing thread becomes the one isMainThread() accepts.
TestHost::TestHost()
    : m_host {
        CLAP_VERSION_INIT,
        this,
        "Quillane Test Host",
        "Zorla Audio",
        "",
        "1.0.0",
        &Callbacks::getExtension,
        &Callbacks::requestRestart,
        &Callbacks::requestProcess,
        &Callbacks::requestCallback,
    }
    , m_mainThread(std::this_thread::get_id())
{
}

TestHost::~TestHost() = default;

TestHost& TestHost::from (const clap_host_t* host)
{
    return *static_cast<TestHost*> (host->host_data);
}

// Stores withdrawn ids only, so an extension is offered until a test withdraws it. Erasing first
// keeps one entry per id however often it is withdrawn. The change affects later lookups; a table
// pointer the plug-in already fetched keeps working.
void TestHost::setExtensionOffered (std::string_view extensionId, bool offered)
{
    std::erase (m_withdrawnExtensions, extensionId);
    if (! offered)
        m_withdrawnExtensions.emplace_back (extensionId);
}

bool TestHost::offers (std::string_view extensionId) const
{
    return std::find (m_withdrawnExtensions.begin(), m_withdrawnExtensions.end(), extensionId)
           == m_withdrawnExtensions.end();
}

const void* TestHost::extension (const char* extensionId) const
{
    struct Offer
    {
        const char* id;
        const void* extension;
    };
    // Both track info ids lead to the same table, but each is withdrawn on its own: withdrawing
    // CLAP_EXT_TRACK_INFO leaves CLAP_EXT_TRACK_INFO_COMPAT on offer.
    static constexpr Offer offers[]
    {
        { CLAP_EXT_PARAMS, &Callbacks::params }, { CLAP_EXT_STATE, &Callbacks::state },
            { CLAP_EXT_LATENCY, &Callbacks::latency }, { CLAP_EXT_TAIL, &Callbacks::tail },
            { CLAP_EXT_AUDIO_PORTS, &Callbacks::audioPorts }, { CLAP_EXT_NOTE_PORTS, &Callbacks::notePorts },
            { CLAP_EXT_GUI, &Callbacks::gui }, { CLAP_EXT_TIMER_SUPPORT, &Callbacks::timerSupport },
#if ! defined(_WIN32)
            { CLAP_EXT_POSIX_FD_SUPPORT, &Callbacks::posixFdSupport },
#endif
            { CLAP_EXT_TRACK_INFO, &Callbacks::trackInfo }, { CLAP_EXT_TRACK_INFO_COMPAT, &Callbacks::trackInfo },
            { CLAP_EXT_LOG, &Callbacks::logExtension }, { CLAP_EXT_THREAD_CHECK, &Callbacks::threadCheck },
    };
    // The call below needs this->, because the local table hides the method of the same name.
    for (const auto& offer : offers)
        if (std::strcmp (offer.id, extensionId) == 0)
            return this->offers (extensionId) ? offer.extension : nullptr;
    return nullptr;
}

void TestHost::setTrackInfo (std::optional<clap_track_info_t> info)
{
    const std::lock_guard lock (m_mutex);
    m_trackInfo = info;
}

int TestHost::callCount (HostCall call) const
{
    // at() throws std::out_of_range for a value beyond the counters.
    return m_counts.at (static_cast<std::size_t> (call)).load();
}

std::optional<ParamClear> TestHost::lastParamsClear() const
{
    const std::lock_guard lock (m_mutex);
    return m_lastClear;
}

std::optional<GuiSize> TestHost::lastRequestedSize() const
{
    const std::lock_guard lock (m_mutex);
    return m_lastRequestedSize;
}

std::optional<bool> TestHost::lastClosedWasDestroyed() const
{
    const std::lock_guard lock (m_mutex);
    return m_lastClosedWasDestroyed;
}

// Clears counts, rescan flags and last-call details. Registered timers and descriptors, track
// info, the log and a pending callback request stay, so a test can call this between two phases.
// The counters are cleared one by one, so a callback arriving meanwhile from another thread may
// still show up afterwards.
void TestHost::resetCallCounts()
{
    for (auto& count : m_counts)
        count = 0;
    m_paramsRescanFlags = 0;
    m_audioPortsRescanFlags = 0;
    const std::lock_guard lock (m_mutex);
    m_lastClear.reset();
    m_lastRequestedSize.reset();
    m_lastClosedWasDestroyed.reset();
}

std::vector<RegisteredTimer> TestHost::timers() const
{
    // Returning a copy lets runTimers() walk the list while on_timer registers or unregisters
    // timers. fds() does the same for pumpFds().
    const std::lock_guard lock (m_mutex);
    return m_timers;
}

std::vector<RegisteredFd> TestHost::fds() const
{
    const std::lock_guard lock (m_mutex);
    return m_fds;
}

std::vector<LogMessage> TestHost::logMessages() const
{
    const std::lock_guard lock (m_mutex);
    return m_log;
}

// Calls on_timer once per registered timer, whatever its period, so tests need not wait for time
// to pass. The loop walks a snapshot: a timer added by a callback has its turn in the next run.
// With timers 4, 5 and 6, where the call for 4 unregisters 5, the calls are 4 and 6 and the result
// is 2.
int TestHost::runTimers()
{
    if (! m_plugin)
        return 0;
    const auto* timerSupport = static_cast<const clap_plugin_timer_support_t*> (
        m_plugin->get_extension (m_plugin, CLAP_EXT_TIMER_SUPPORT));
    if (! timerSupport || ! timerSupport->on_timer)
        return 0;
    int calls = 0;
    for (const auto& timer : timers())
    {
        // A timer may have been unregistered by an earlier call.
        const auto current = timers();
        if (std::none_of (current.begin(), current.end(), [&] (const auto& t) { return t.id == timer.id; }))
            continue;
        timerSupport->on_timer (m_plugin, timer.id);
        ++calls;
    }
    return calls;
}

// Polls the registered descriptors once and passes the ready ones to on_fd, returning the number
// of those calls. A timeout of 0 does not wait, and a negative one waits without limit. On
// Windows, where the descriptor extension is not offered, the result is 0.
int TestHost::pumpFds ([[maybe_unused]] int timeoutMs)
{
#if defined(_WIN32)
    return 0;
#else
    if (! m_plugin)
        return 0;
    const auto* fdSupport = static_cast<const clap_plugin_posix_fd_support_t*> (
        m_plugin->get_extension (m_plugin, CLAP_EXT_POSIX_FD_SUPPORT));
    const auto registered = fds();
    // With no descriptors poll() would merely sleep for the timeout, and forever if it is
    // negative.
    if (! fdSupport || ! fdSupport->on_fd || registered.empty())
        return 0;

    std::vector<pollfd> polled;
    for (const auto& f : registered)
    {
        short events = 0;
        if (f.flags & CLAP_POSIX_FD_READ)
            events |= POLLIN;
        if (f.flags & CLAP_POSIX_FD_WRITE)
            events |= POLLOUT;
        polled.push_back ({ f.fd, events, 0 });
    }
    // 0 means the timeout passed and -1 an error, such as an interrupting signal; both count as no
    // calls.
    if (poll (polled.data(), polled.size(), timeoutMs) <= 0)
        return 0;

    int calls = 0;
    for (const auto& p : polled)
    {
        clap_posix_fd_flags_t flags = 0;
        if (p.revents & POLLIN)
            flags |= CLAP_POSIX_FD_READ;
        if (p.revents & POLLOUT)
            flags |= CLAP_POSIX_FD_WRITE;
        // poll() reports these conditions unasked, so a descriptor registered for neither reading
        // nor writing can still get an error call. A hang-up with data left to read can give READ
        // and ERROR together.
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
            flags |= CLAP_POSIX_FD_ERROR;
        // Fetched again for each descriptor, since an earlier on_fd call may have unregistered
        // this one.
        const auto current = fds();
        const bool stillRegistered = std::any_of (current.begin(), current.end(),
                                                  [&] (const auto& f) { return f.fd == p.fd; });
        if (flags == 0 || ! stillRegistered)
            continue;
        fdSupport->on_fd (m_plugin, p.fd, flags);
        ++calls;
    }
    return calls;
#endif
}

bool TestHost::pumpMainThread()
{
    // The plug-in is tested first, so a request stays pending while none is attached. The flag is
    // cleared before the call, so a request made inside on_main_thread is kept for the next pump.
    if (! m_plugin || ! m_callbackRequested.exchange (false))
        return false;
    m_plugin->on_main_thread (m_plugin);
    return true;
}

bool TestHost::isMainThread() const
{
    const auto self = std::this_thread::get_id();
    // Tests may run everything on one thread. Inside an AudioThreadScope that thread gives up its
    // main-thread role, so a plug-in does not see it as both.
    return self == m_mainThread && self != m_audioThread.load();
}

bool TestHost::isAudioThread() const
{
    return std::this_thread::get_id() == m_audioThread.load();
}

// Makes the constructing thread the audio thread and remembers the previous id. There is one slot:
// a scope opened on another thread takes the role over until it ends.
TestHost::AudioThreadScope::AudioThreadScope (TestHost& host)
    : m_host (host), m_previous (host.m_audioThread.exchange (std::this_thread::get_id()))
{
}

TestHost::AudioThreadScope::~AudioThreadScope()
{
    // Restores the saved id instead of clearing it, so an inner scope hands the role back to the
    // outer one. Overlapping scopes must therefore end in reverse order.
    m_host.m_audioThread = m_previous;
}

} // namespace quillane::test
