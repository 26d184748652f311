#pragma once

#include "clap/abi/clap.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quillane::test
{

// The host functions whose calls TestHost counts.
enum class HostCall
{
    RequestRestart,
    RequestProcess,
    RequestCallback,
    ParamsRescan,
    ParamsClear,
    ParamsRequestFlush,
    StateMarkDirty,
    LatencyChanged,
    TailChanged,
    AudioPortsRescan,
    NotePortsRescan,
    GuiResizeHintsChanged,
    GuiRequestResize,
    GuiRequestShow,
    GuiRequestHide,
    GuiClosed,
    RegisterTimer,
    UnregisterTimer,
    RegisterFd,
    ModifyFd,
    UnregisterFd,
    TrackInfoGet,
    Log,
    Count
};

struct GuiSize
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator== (const GuiSize&) const = default;
};

struct ParamClear
{
    clap_id paramId = CLAP_INVALID_ID;
    clap_param_clear_flags flags = 0;
};

struct RegisteredTimer
{
    clap_id id = CLAP_INVALID_ID;
    std::uint32_t periodMs = 0;
};

struct RegisteredFd
{
    int fd = -1;
    clap_posix_fd_flags_t flags = 0;
};

struct LogMessage
{
    clap_log_severity severity = CLAP_LOG_DEBUG;
    std::string message;
};

// A clap_host_t that records what the plug-in asks of it. It offers the extensions params,
// state, log, thread-check, latency, tail, audio-ports, note-ports, gui, timer-support,
// track-info and (on POSIX) posix-fd-support. Calls the plug-in may make on the audio
// thread (the counters, request_*, thread-check, get_extension) neither allocate nor lock;
// log does both.
//
// The main thread is the thread that constructed the host. The audio thread is the thread
// inside an AudioThreadScope; while it is there, it is not the main thread.
class TestHost
{
public:
    TestHost();
    ~TestHost();
    TestHost (const TestHost&) = delete;
    TestHost& operator= (const TestHost&) = delete;

    const clap_host_t* clapHost() const { return &m_host; }

    // The plug-in instance that the pumps below call. PluginInstance attaches itself.
    void attach (const clap_plugin_t* plugin) { m_plugin = plugin; }
    void detach() { m_plugin = nullptr; }
    const clap_plugin_t* attachedPlugin() const { return m_plugin; }

    // Offers or withdraws one host extension (all are offered at first). Call before the
    // plug-in is created.
    void setExtensionOffered (std::string_view extensionId, bool offered);
    // What track-info's get answers; without a value it returns false.
    void setTrackInfo (std::optional<clap_track_info_t> info);

    int callCount (HostCall call) const;
    // All flags passed to params rescan / audio-ports rescan since the last reset.
    clap_param_rescan_flags paramsRescanFlags() const { return m_paramsRescanFlags.load(); }
    std::uint32_t audioPortsRescanFlags() const { return m_audioPortsRescanFlags.load(); }
    std::optional<ParamClear> lastParamsClear() const;
    std::optional<GuiSize> lastRequestedSize() const;
    std::optional<bool> lastClosedWasDestroyed() const;
    // Clears every counter, the rescan flags and the last values above.
    void resetCallCounts();

    std::vector<RegisteredTimer> timers() const;
    std::vector<RegisteredFd> fds() const;
    std::vector<LogMessage> logMessages() const;

    // Calls the plug-in's on_timer once for every registered timer (periods are not
    // waited for). Returns the number of calls.
    int runTimers();
    // Polls the registered descriptors for up to timeoutMs and calls the plug-in's on_fd
    // for each that is ready. Returns the number of calls; always 0 on Windows.
    int pumpFds (int timeoutMs);
    // Calls the plug-in's on_main_thread if it asked for a callback since the last pump.
    bool pumpMainThread();

    bool isMainThread() const;
    bool isAudioThread() const;

    // Makes the calling thread the audio thread for the scope's lifetime.
    class AudioThreadScope
    {
    public:
        explicit AudioThreadScope (TestHost& host);
        ~AudioThreadScope();
        AudioThreadScope (const AudioThreadScope&) = delete;
        AudioThreadScope& operator= (const AudioThreadScope&) = delete;

    private:
        TestHost& m_host;
        std::thread::id m_previous;
    };

private:
    struct Callbacks;

    static TestHost& from (const clap_host_t* host);
    void count (HostCall call) { ++m_counts[static_cast<std::size_t> (call)]; }
    bool offers (std::string_view extensionId) const;
    const void* extension (const char* extensionId) const;

    clap_host_t m_host;
    const clap_plugin_t* m_plugin = nullptr;
    const std::thread::id m_mainThread;
    std::atomic<std::thread::id> m_audioThread {};
    std::atomic<bool> m_callbackRequested { false };
    std::vector<std::string> m_withdrawnExtensions;

    std::array<std::atomic<int>, static_cast<std::size_t> (HostCall::Count)> m_counts {};
    std::atomic<clap_param_rescan_flags> m_paramsRescanFlags { 0 };
    std::atomic<std::uint32_t> m_audioPortsRescanFlags { 0 };

    mutable std::mutex m_mutex; // guards everything below
    std::optional<ParamClear> m_lastClear;
    std::optional<GuiSize> m_lastRequestedSize;
    std::optional<bool> m_lastClosedWasDestroyed;
    std::optional<clap_track_info_t> m_trackInfo;
    std::vector<RegisteredTimer> m_timers;
    clap_id m_nextTimerId = 1;
    std::vector<RegisteredFd> m_fds;
    std::vector<LogMessage> m_log;
};

} // namespace quillane::test
