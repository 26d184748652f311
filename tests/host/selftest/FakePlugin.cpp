// A small CLAP module for the test host's own tests. Its one plug-in multiplies its input by
// a gain, echoes every parameter value event it receives, asks for a main-thread callback
// in each block, registers a timer and (on POSIX) a pipe, and can be told to allocate or
// lock inside process. Read-only parameters report what it saw.
#include "clap/abi/clap.h"
#include "tests/host/selftest/FakePluginIds.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if ! defined(_WIN32)
 #include <unistd.h>
#endif

namespace
{

using namespace quillane::test::fake;

// There is no minimum here: paramsInfo zeroes the info struct first, so every parameter starts at
// 0.
struct ParamSpec
{
    clap_id id;
    const char* name;
    double maxValue;
    double defaultValue;
    clap_param_info_flags flags;
};

// The position in this table is both the index the host enumerates by and the index into m_values.
// Ids are found by search, so they need not follow the order.
constexpr ParamSpec paramSpecs[] {
    { gainParam, "Gain", 2.0, 1.0, CLAP_PARAM_IS_AUTOMATABLE },
    { allocateParam, "Allocate in process", 1.0, 0.0, CLAP_PARAM_IS_STEPPED },
    { lockParam, "Lock in process", 1.0, 0.0, CLAP_PARAM_IS_STEPPED },
    { timerTicksParam, "Timer ticks", 1e9, 0.0, CLAP_PARAM_IS_READONLY },
    { fdReadsParam, "Bytes read from the pipe", 1e9, 0.0, CLAP_PARAM_IS_READONLY },
    { mainThreadCallbacksParam, "Main-thread callbacks", 1e9, 0.0, CLAP_PARAM_IS_READONLY },
    { audioThreadSeenParam, "Process ran on the audio thread", 1.0, 0.0, CLAP_PARAM_IS_READONLY },
    { createdOnTheInitThreadParam, "Created on the thread that initialised it", 1.0, 0.0, CLAP_PARAM_IS_READONLY },
};
constexpr std::size_t paramCount = std::size (paramSpecs);

const char* const features[] { CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, nullptr };

const clap_plugin_descriptor_t descriptor {
    CLAP_VERSION_INIT, pluginId, "Fake Plug-in", "Quillane tests", "", "", "", "1.0.0", "", features,
};

// One plug-in instance. It contains the clap_plugin_t given to the host, whose plugin_data points
// back to the object, so the object must not move. The host's calls arrive through the lambdas set
// in the constructor or the functions in Extensions, and destroy frees it.
class FakePlugin
{
public:
    explicit FakePlugin (const clap_host_t* host);

    const clap_plugin_t* clapPlugin() const { return &m_plugin; }

private:
    static FakePlugin& self (const clap_plugin_t* plugin) { return *static_cast<FakePlugin*> (plugin->plugin_data); }

    // Gives null when the host doesn't offer the extension, so callers test the result. CLAP
    // forbids this call before init, which is why the constructor doesn't make it.
    template <typename Extension>
    const Extension* hostExtension (const char* id) const
    {
        return static_cast<const Extension*> (m_host->get_extension (m_host, id));
    }

    // An unknown id yields m_ignored, so writing to it changes no parameter and callers need no
    // check.
    double& value (clap_id id)
    {
        for (std::size_t i = 0; i < paramCount; ++i)
            if (paramSpecs[i].id == id)
                return m_values[i];
        return m_ignored;
    }

    // Runs through the whole list without regard to event times. If one block sets the gain to 0.5
    // and then to 2.0, the entire block uses 2.0. Both process and paramsFlush come through here.
    void applyEvents (const clap_input_events_t* in, const clap_output_events_t* out)
    {
        for (std::uint32_t i = 0; i < in->size (in); ++i)
        {
            const auto* header = in->get (in, i);
            // Type numbers have meaning only within their event space, so the space is compared as
            // well.
            if (header->space_id != CLAP_CORE_EVENT_SPACE_ID || header->type != CLAP_EVENT_PARAM_VALUE)
                continue;
            const auto* event = reinterpret_cast<const clap_event_param_value_t*> (header);
            value (event->param_id) = event->value;
            out->try_push (out, header);
        }
    }

    bool init()
    {
        // m_creatingThread was filled in when the object was constructed; comparing it here shows
        // whether create and init ran on the same thread.
        value (createdOnTheInitThreadParam) = std::this_thread::get_id() == m_creatingThread ? 1.0 : 0.0;
        // Kept for process, which then needs no extension lookup in each block.
        m_threadCheck = hostExtension<clap_host_thread_check_t> (CLAP_EXT_THREAD_CHECK);
        if (const auto* timers = hostExtension<clap_host_timer_support_t> (CLAP_EXT_TIMER_SUPPORT))
            timers->register_timer (m_host, 20, &m_timerId);
#if ! defined(_WIN32)
        const auto* fds = hostExtension<clap_host_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT);
        // The pipe is opened only if the host can watch it. Otherwise both ends stay at -1, and
        // onTimer and destroy pass over them.
        if (fds && pipe (m_pipe.data()) == 0)
            fds->register_fd (m_host, m_pipe[0], CLAP_POSIX_FD_READ);
#endif
        return true;
    }

    void destroy()
    {
        if (const auto* timers = hostExtension<clap_host_timer_support_t> (CLAP_EXT_TIMER_SUPPORT))
            timers->unregister_timer (m_host, m_timerId);
#if ! defined(_WIN32)
        // Unregister before closing: the system may reuse a closed descriptor's number while the
        // host is still polling it.
        if (const auto* fds = hostExtension<clap_host_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT))
            fds->unregister_fd (m_host, m_pipe[0]);
        for (int fd : m_pipe)
            if (fd >= 0)
                close (fd);
#endif
        // Must come last. It also ends the clap_plugin_t that the host holds, since that is a
        // member.
        delete this;
    }

    // Events are applied first, so a gain or switch sent with a block already affects that block.
    clap_process_status process (const clap_process_t* process)
    {
        applyEvents (process->in_events, process->out_events);
        // Reports 1 only if the host says this is the audio thread and not the main thread. It is
        // rewritten in each block and so describes the latest one; without the thread-check
        // extension it is 0.
        value (audioThreadSeenParam) = m_threadCheck && m_threadCheck->is_audio_thread (m_host)
                                               && ! m_threadCheck->is_main_thread (m_host)
                                           ? 1.0
                                           : 0.0;
        // Makes a new vector in every block instead of reusing the old one, so each block with the
        // switch on allocates: once for the vector object and, if there are frames, once for its
        // elements.
        if (value (allocateParam) >= 0.5)
            m_scratch = std::make_unique<std::vector<float>> (process->frames_count);
        if (value (lockParam) >= 0.5)
        {
            // Nothing else takes this mutex, so it never waits. It is there to give the lock
            // counter exactly one lock per block.
            const std::lock_guard lock (m_mutex);
        }

        // Uses the first port on each side and its 32-bit buffers, so the caller must supply both.
        const auto& in = process->audio_inputs[0];
        auto& out = process->audio_outputs[0];
        const float gain = static_cast<float> (value (gainParam));
        // Output channels without a matching input are silenced: with one input and two outputs,
        // channel 1 is all zeros. Each sample is read before its place is written, so input and
        // output may share buffers.
        for (std::uint32_t c = 0; c < out.channel_count; ++c)
            for (std::uint32_t n = 0; n < process->frames_count; ++n)
                out.data32[c][n] = c < in.channel_count ? in.data32[c][n] * gain : 0.0f;

        // Asked for in every block. The host answers through on_main_thread, which adds one to the
        // main-thread callback count.
        m_host->request_callback (m_host);
        return CLAP_PROCESS_CONTINUE;
    }

    // Each tick also puts one byte into the pipe. That makes the read end ready, so the host's
    // polling leads to onFd and a test can follow the whole chain.
    void onTimer()
    {
        value (timerTicksParam) += 1.0;
#if ! defined(_WIN32)
        const char byte = 't';
        // A failed write replaces the tick count with -1, which a test can tell from a real count.
        if (m_pipe[1] >= 0 && write (m_pipe[1], &byte, 1) != 1)
            value (timerTicksParam) = -1.0;
#endif
    }

    // Takes at most 64 bytes per call and adds the number read. Three ticks before one poll give a
    // single call that adds 3.
    void onFd ([[maybe_unused]] int fd)
    {
#if ! defined(_WIN32)
        std::array<char, 64> bytes {};
        const auto count = read (fd, bytes.data(), bytes.size());
        if (count > 0)
            value (fdReadsParam) += static_cast<double> (count);
#endif
    }

    // The state is the gain as text, written and read in as many calls as the stream takes.
    bool save (const clap_ostream_t* stream)
    {
        const std::string text = "fake plug-in state, gain=" + std::to_string (value (gainParam));
        std::size_t done = 0;
        // The stream may accept less than offered, so the loop goes on from where the last write
        // stopped. Zero or a negative result ends the save as failed.
        while (done < text.size())
        {
            const auto written = stream->write (stream, text.data() + done, text.size() - done);
            if (written <= 0)
                return false;
            done += static_cast<std::size_t> (written);
        }
        return true;
    }

    bool load (const clap_istream_t* stream)
    {
        std::string text;
        // Smaller than the saved text, so loading takes several reads. A gain of 1.5 is saved as
        // 33 characters, which arrive as 16, 16 and 1 if the stream fills each request.
        std::array<char, 16> chunk {};
        for (;;)
        {
            const auto count = stream->read (stream, chunk.data(), chunk.size());
            if (count < 0)
                return false;
            // Zero marks the end of the stream, while a negative count is an error.
            if (count == 0)
                break;
            text.append (chunk.data(), static_cast<std::size_t> (count));
        }
        const auto at = text.find ("gain=");
        // Without the marker the load fails and the current gain stays as it was.
        if (at == std::string::npos)
            return false;
        // Skips the five characters of the marker, so "gain=1.500000" gives 1.5.
        value (gainParam) = std::stod (text.substr (at + 5));
        return true;
    }

    static const void* CLAP_ABI getExtension (const clap_plugin_t*, const char* id);

    const clap_host_t* m_host;
    const clap_host_thread_check_t* m_threadCheck = nullptr;
    const std::thread::id m_creatingThread = std::this_thread::get_id();
    clap_plugin_t m_plugin;
    std::array<double, paramCount> m_values {};
    // Takes the place of a parameter in value() when the id is unknown.
    double m_ignored = 0.0;
    clap_id m_timerId = CLAP_INVALID_ID;
    // Index 0 is the read end given to the host and index 1 the write end used by onTimer; -1
    // means not open.
    std::array<int, 2> m_pipe { -1, -1 };
    std::unique_ptr<std::vector<float>> m_scratch;
    std::mutex m_mutex;

    // Extensions needs the private self, m_values and the methods it forwards to.
    friend struct Extensions;
};

// The C functions behind the plug-in's extensions, with the tables that list them. The functions
// that need an instance recover it with FakePlugin::self. Table entries are positional and must
// keep the order of the CLAP structs.
struct Extensions
{
    static std::uint32_t CLAP_ABI paramsCount (const clap_plugin_t*) { return paramCount; }
    static bool CLAP_ABI paramsInfo (const clap_plugin_t*, std::uint32_t index, clap_param_info_t* info)
    {
        if (index >= paramCount)
            return false;
        const auto& spec = paramSpecs[index];
        *info = {};
        // Fields not set from here on keep their zeros, among them the cookie, the module path and
        // the minimum.
        info->id = spec.id;
        info->flags = spec.flags;
        std::snprintf (info->name, sizeof info->name, "%s", spec.name);
        info->max_value = spec.maxValue;
        info->default_value = spec.defaultValue;
        return true;
    }
    // Searches for itself instead of calling value(), so that an unknown id is reported as false
    // and doesn't yield m_ignored.
    static bool CLAP_ABI paramsValue (const clap_plugin_t* plugin, clap_id id, double* value)
    {
        for (std::size_t i = 0; i < paramCount; ++i)
            if (paramSpecs[i].id == id)
            {
                *value = FakePlugin::self (plugin).m_values[i];
                return true;
            }
        return false;
    }
    static bool CLAP_ABI paramsValueToText (const clap_plugin_t*, clap_id, double value, char* text, std::uint32_t size)
    {
        // Two decimals for every parameter: 0.5 becomes "0.50" and a count of 3 becomes "3.00".
        return std::snprintf (text, size, "%.2f", value) > 0;
    }
    static bool CLAP_ABI paramsTextToValue (const clap_plugin_t*, clap_id, const char* text, double* value)
    {
        char* end = nullptr;
        *value = std::strtod (text, &end);
        // strtod leaves end at the start when it finds no number. Text after a number is accepted,
        // so "1.5 x" gives 1.5.
        return end != text;
    }
    static void CLAP_ABI paramsFlush (const clap_plugin_t* plugin, const clap_input_events_t* in,
                                      const clap_output_events_t* out)
    {
        FakePlugin::self (plugin).applyEvents (in, out);
    }
    static bool CLAP_ABI stateSave (const clap_plugin_t* plugin, const clap_ostream_t* stream)
    {
        return FakePlugin::self (plugin).save (stream);
    }
    static bool CLAP_ABI stateLoad (const clap_plugin_t* plugin, const clap_istream_t* stream)
    {
        return FakePlugin::self (plugin).load (stream);
    }
    // The timer id can be dropped because the plug-in registers only one timer.
    static void CLAP_ABI onTimer (const clap_plugin_t* plugin, clap_id) { FakePlugin::self (plugin).onTimer(); }
    static void CLAP_ABI onFd (const clap_plugin_t* plugin, int fd, clap_posix_fd_flags_t)
    {
        FakePlugin::self (plugin).onFd (fd);
    }

    static constexpr clap_plugin_params_t params {
        paramsCount, paramsInfo, paramsValue, paramsValueToText, paramsTextToValue, paramsFlush,
    };
    static constexpr clap_plugin_state_t state { stateSave, stateLoad };
    static constexpr clap_plugin_timer_support_t timerSupport { onTimer };
    static constexpr clap_plugin_posix_fd_support_t posixFdSupport { onFd };
};

// Defined after Extensions because it needs the tables there. They are static, so the pointers
// don't depend on any instance.
const void* CLAP_ABI FakePlugin::getExtension (const clap_plugin_t*, const char* id)
{
    if (std::strcmp (id, CLAP_EXT_PARAMS) == 0)
        return &Extensions::params;
    if (std::strcmp (id, CLAP_EXT_STATE) == 0)
        return &Extensions::state;
    if (std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0)
        return &Extensions::timerSupport;
    if (std::strcmp (id, CLAP_EXT_POSIX_FD_SUPPORT) == 0)
        return &Extensions::posixFdSupport;
    return nullptr;
}

// The entries follow the order of clap_plugin_t. Activation and start of processing accept any
// request, since the plug-in prepares nothing for them.
FakePlugin::FakePlugin (const clap_host_t* host)
    : m_host (host),
      m_plugin {
          &descriptor,
          this,
          [] (const clap_plugin_t* p) { return self (p).init(); },
          [] (const clap_plugin_t* p) { self (p).destroy(); },
          [] (const clap_plugin_t*, double, std::uint32_t, std::uint32_t) { return true; },
          [] (const clap_plugin_t*) {},
          [] (const clap_plugin_t*) { return true; },
          [] (const clap_plugin_t*) {},
          [] (const clap_plugin_t*) {},
          [] (const clap_plugin_t* p, const clap_process_t* process) { return self (p).process (process); },
          &FakePlugin::getExtension,
          [] (const clap_plugin_t* p) { self (p).value (mainThreadCallbacksParam) += 1.0; },
      }
{
    for (std::size_t i = 0; i < paramCount; ++i)
        m_values[i] = paramSpecs[i].defaultValue;
}

const clap_plugin_factory_t factory {
    [] (const clap_plugin_factory_t*) -> std::uint32_t { return 1; },
    [] (const clap_plugin_factory_t*, std::uint32_t index) { return index == 0 ? &descriptor : nullptr; },
    [] (const clap_plugin_factory_t*, const clap_host_t* host, const char* id) -> const clap_plugin_t* {
        // An id other than the descriptor's creates nothing and returns null.
        if (std::strcmp (id, pluginId) != 0)
            return nullptr;
        // Ownership passes to the caller: the object lives until the host calls the plug-in's
        // destroy. init has not run yet at this point.
        return (new FakePlugin (host))->clapPlugin();
    },
};

} // namespace

// The symbol a CLAP host looks up by name, hence the C linkage and the export. Its init and deinit
// have nothing to do, and the factory is the one thing it hands out.
extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry {
    CLAP_VERSION_INIT,
    [] (const char*) { return true; },
    []() {},
    [] (const char* id) -> const void* { return std::strcmp (id, CLAP_PLUGIN_FACTORY_ID) == 0 ? &factory : nullptr; },
};
