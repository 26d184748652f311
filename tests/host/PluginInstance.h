#pragma once

#include "clap/abi/clap.h"
#include "tests/host/ClapModule.h"
#include "tests/host/EventLists.h"
#include "tests/host/MemoryStreams.h"
#include "tests/host/TestHost.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillane::test
{

// One plug-in created through a module's factory for a TestHost, driven as a host does.
// The constructor creates and initialises the plug-in and attaches it to the host;
// valid() tells whether both steps succeeded, error() says which did not. The destructor
// stops processing, deactivates and destroys the plug-in as needed.
//
// CLAP lets a host create a plug-in on any thread: the factory call runs on the calling
// thread, or on a thread of its own that ends once the call returns. Init, like every
// later call, runs on the calling thread.
//
// The lifecycle helpers make the calls they name and nothing else, so a test can also
// call them out of order. Helpers that CLAP runs on the audio thread (start/stop
// processing, reset, process, and flush while active) run inside an AudioThreadScope.
class PluginInstance
{
public:
    static constexpr std::uint32_t maxChannels = 64;

    enum class CreatedOn
    {
        callingThread,
        threadOfItsOwn
    };

    PluginInstance (const ClapModule& module, TestHost& host, const std::string& pluginId,
                    CreatedOn createdOn = CreatedOn::callingThread);
    ~PluginInstance();
    PluginInstance (const PluginInstance&) = delete;
    PluginInstance& operator= (const PluginInstance&) = delete;

    bool valid() const { return m_plugin != nullptr && m_initialised; }
    const std::string& error() const { return m_error; }
    const clap_plugin_t* plugin() const { return m_plugin; }
    TestHost& host() const { return m_host; }

    bool activate (double sampleRate, std::uint32_t minFrames, std::uint32_t maxFrames);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    // Calls the plug-in's destroy (without deactivating first) and detaches it from the host.
    void destroy();
    bool isActive() const { return m_active; }
    bool isProcessing() const { return m_processing; }

    // The plug-in's extension with that id, or null when it is not offered.
    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return m_plugin ? static_cast<const Extension*> (m_plugin->get_extension (m_plugin, id)) : nullptr;
    }
    const clap_plugin_params_t* params() const;
    const clap_plugin_state_t* state() const;
    const clap_plugin_audio_ports_t* audioPorts() const;
    const clap_plugin_audio_ports_activation_t* audioPortsActivation() const; // "clap.audio-ports-activation/2"
    const clap_plugin_latency_t* latency() const;
    const clap_plugin_tail_t* tail() const;
    const clap_plugin_render_t* render() const;
    const clap_plugin_note_ports_t* notePorts() const;
    const clap_plugin_gui_t* gui() const;
    const clap_plugin_timer_support_t* timerSupport() const;
    const clap_plugin_posix_fd_support_t* posixFdSupport() const;
    const clap_plugin_track_info_t* trackInfo() const; // "clap.track-info/1"

    // One process call with one input and one output port of 32-bit float channels
    // (pass the same pointers for in-place processing), steady_time counting the frames
    // processed so far, no transport. Null event lists stand for an empty input list and
    // for lastOutputEvents(), which is cleared first. Neither allocates nor locks.
    clap_process_status process (std::span<float* const> inputs, std::span<float* const> outputs,
                                 std::uint32_t frameCount, const InputEventList* inEvents = nullptr,
                                 OutputEventList* outEvents = nullptr);
    // Passes a process struct built by the test, on the audio thread.
    clap_process_status process (const clap_process_t& process);
    const OutputEventList& lastOutputEvents() const { return m_outputEvents; }
    std::int64_t steadyTime() const { return m_steadyTime; }

    // Parameter helpers over the params extension; empty results when it is not offered.
    std::vector<clap_param_info_t> paramInfos() const;
    std::optional<double> paramValue (clap_id paramId) const;
    std::optional<std::string> valueToText (clap_id paramId, double value) const;
    std::optional<double> textToValue (clap_id paramId, const std::string& text) const;
    void flushParams (const InputEventList& inEvents, OutputEventList& outEvents);

    std::vector<clap_audio_port_info_t> audioPortInfos (bool isInput) const;

    // The state the plug-in saves, or nothing when save fails or state is not offered.
    std::optional<std::vector<std::uint8_t>> saveState (StreamOptions options = {}) const;
    bool loadState (const std::vector<std::uint8_t>& bytes, StreamOptions options = {});

private:
    TestHost& m_host;
    const clap_plugin_t* m_plugin = nullptr;
    std::string m_error;
    bool m_initialised = false;
    bool m_active = false;
    bool m_processing = false;
    std::int64_t m_steadyTime = 0;
    InputEventList m_noInputEvents;
    OutputEventList m_outputEvents;
    std::array<float*, maxChannels> m_inputChannels {};
    std::array<float*, maxChannels> m_outputChannels {};
};

} // namespace quillane::test
