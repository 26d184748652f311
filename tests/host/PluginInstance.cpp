/*
 * Drives one plug-in through the CLAP C interface and turns its answers into C++ values. The
 * constructor takes the plug-in through creation, attachment and init; the lifecycle methods then
 * keep m_active and m_processing up to date, which tell the destructor what it has to undo. The
 * parameter, port and state helpers fetch their extension anew on each call, and since the lookup
 * gives null without a plug-in, one null check covers both a missing extension and a missing
 * plug-in.
 */
#include "tests/host/PluginInstance.h"

#include <algorithm>
#include <thread>

namespace quillane::test
{

PluginInstance::PluginInstance (const ClapModule& module, TestHost& host, const std::string& pluginId,
                                CreatedOn createdOn)
    : m_host (host)
{
    if (! module.factory())
    {
        m_error = module.loaded() ? "the module has no plug-in factory" : "the module is not loaded: " + module.error();
        return;
    }
    // The host keeps a single plug-in pointer for its timers, descriptors and main-thread
    // callback, so it can serve one instance at a time.
    if (host.attachedPlugin())
    {
        m_error = "the host already serves another plug-in";
        return;
    }
    const auto create = [&] {
        m_plugin = module.factory()->create_plugin (module.factory(), host.clapHost(), pluginId.c_str());
    };
    // join() returns after the factory call has ended, so m_plugin can be read below without a
    // lock.
    if (createdOn == CreatedOn::threadOfItsOwn)
        std::thread (create).join();
    else
        create();
    if (! m_plugin)
    {
        m_error = "the factory did not create \"" + pluginId + "\"";
        return;
    }
    host.attach (m_plugin);
    // When init fails, m_plugin stays set: valid() is false, but the destructor still destroys the
    // plug-in and detaches it from the host.
    m_initialised = m_plugin->init (m_plugin);
    if (! m_initialised)
        m_error = "the plug-in's init returned false";
}

PluginInstance::~PluginInstance()
{
    if (! m_plugin)
        return;
    // CLAP wants processing stopped before deactivation, and deactivation before destruction.
    // m_processing must also be read first, because deactivate() clears it.
    if (m_processing)
        stopProcessing();
    if (m_active)
        deactivate();
    destroy();
}

bool PluginInstance::activate (double sampleRate, std::uint32_t minFrames, std::uint32_t maxFrames)
{
    if (! m_plugin)
        return false;
    m_active = m_plugin->activate (m_plugin, sampleRate, minFrames, maxFrames);
    return m_active;
}

void PluginInstance::deactivate()
{
    if (! m_plugin)
        return;
    m_plugin->deactivate (m_plugin);
    m_active = false;
    // An inactive plug-in cannot be processing. Without this the destructor would call
    // stop_processing after a deactivate() that skipped it.
    m_processing = false;
}

bool PluginInstance::startProcessing()
{
    if (! m_plugin)
        return false;
    // While the scope lives, the host's thread check reports the calling thread as the audio
    // thread.
    const TestHost::AudioThreadScope audio (m_host);
    m_processing = m_plugin->start_processing (m_plugin);
    return m_processing;
}

void PluginInstance::stopProcessing()
{
    if (! m_plugin)
        return;
    const TestHost::AudioThreadScope audio (m_host);
    m_plugin->stop_processing (m_plugin);
    m_processing = false;
}

void PluginInstance::reset()
{
    if (! m_plugin)
        return;
    const TestHost::AudioThreadScope audio (m_host);
    m_plugin->reset (m_plugin);
}

void PluginInstance::destroy()
{
    if (! m_plugin)
        return;
    m_plugin->destroy (m_plugin);
    m_host.detach();
    // Keeps the destructor, or a second destroy(), from destroying the plug-in again, and turns
    // later calls into failures or no-ops.
    m_plugin = nullptr;
    m_active = false;
    m_processing = false;
}

const clap_plugin_params_t* PluginInstance::params() const
{
    return extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
}

const clap_plugin_state_t* PluginInstance::state() const
{
    return extension<clap_plugin_state_t> (CLAP_EXT_STATE);
}

const clap_plugin_audio_ports_t* PluginInstance::audioPorts() const
{
    return extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);
}

const clap_plugin_audio_ports_activation_t* PluginInstance::audioPortsActivation() const
{
    return extension<clap_plugin_audio_ports_activation_t> (CLAP_EXT_AUDIO_PORTS_ACTIVATION);
}

const clap_plugin_latency_t* PluginInstance::latency() const
{
    return extension<clap_plugin_latency_t> (CLAP_EXT_LATENCY);
}

const clap_plugin_tail_t* PluginInstance::tail() const
{
    return extension<clap_plugin_tail_t> (CLAP_EXT_TAIL);
}

const clap_plugin_render_t* PluginInstance::render() const
{
    return extension<clap_plugin_render_t> (CLAP_EXT_RENDER);
}

const clap_plugin_note_ports_t* PluginInstance::notePorts() const
{
    return extension<clap_plugin_note_ports_t> (CLAP_EXT_NOTE_PORTS);
}

const clap_plugin_gui_t* PluginInstance::gui() const
{
    return extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
}

const clap_plugin_timer_support_t* PluginInstance::timerSupport() const
{
    return extension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
}

const clap_plugin_posix_fd_support_t* PluginInstance::posixFdSupport() const
{
    return extension<clap_plugin_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT);
}

const clap_plugin_track_info_t* PluginInstance::trackInfo() const
{
    return extension<clap_plugin_track_info_t> (CLAP_EXT_TRACK_INFO);
}

clap_process_status PluginInstance::process (std::span<float* const> inputs, std::span<float* const> outputs,
                                             std::uint32_t frameCount, const InputEventList* inEvents,
                                             OutputEventList* outEvents)
{
    // Checked before the copies, which would otherwise run past the fixed arrays. A refused call
    // does not advance the steady time.
    if (inputs.size() > maxChannels || outputs.size() > maxChannels)
        return CLAP_PROCESS_ERROR;
    // clap_audio_buffer_t takes a float**, which a span of constant pointers cannot supply. Only
    // the channel pointers are copied; the samples stay in the caller's buffers.
    std::copy (inputs.begin(), inputs.end(), m_inputChannels.begin());
    std::copy (outputs.begin(), outputs.end(), m_outputChannels.begin());

    // In order: 32-bit data, 64-bit data, channel count, latency and constant mask. A mask of 0
    // marks no channel as constant.
    const clap_audio_buffer_t input { m_inputChannels.data(), nullptr, static_cast<std::uint32_t> (inputs.size()), 0,
                                      0 };
    clap_audio_buffer_t output { m_outputChannels.data(), nullptr, static_cast<std::uint32_t> (outputs.size()), 0, 0 };
    if (! outEvents)
    {
        m_outputEvents.clear();
        outEvents = &m_outputEvents;
    }
    // Both port counts are fixed at 1, so an empty span still passes a port, one with zero
    // channels.
    const clap_process_t block {
        m_steadyTime,
        frameCount,
        nullptr,
        &input,
        &output,
        1,
        1,
        (inEvents ? inEvents : &m_noInputEvents)->clapEvents(),
        outEvents->clapEvents(),
    };
    const auto status = process (block);
    // Advances whatever the status was. Two blocks of 512 frames starting from 0 run at steady
    // times 0 and 512 and leave the counter at 1024. The overload that takes a clap_process_t does
    // not touch it.
    m_steadyTime += frameCount;
    return status;
}

clap_process_status PluginInstance::process (const clap_process_t& process)
{
    if (! m_plugin)
        return CLAP_PROCESS_ERROR;
    const TestHost::AudioThreadScope audio (m_host);
    return m_plugin->process (m_plugin, &process);
}

std::vector<clap_param_info_t> PluginInstance::paramInfos() const
{
    std::vector<clap_param_info_t> infos;
    const auto* ext = params();
    if (! ext)
        return infos;
    const std::uint32_t count = ext->count (m_plugin);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        clap_param_info_t info {};
        // Refused entries are skipped, so the result can be shorter than count, and an index into
        // it need not be the plug-in's own index.
        if (ext->get_info (m_plugin, i, &info))
            infos.push_back (info);
    }
    return infos;
}

std::optional<double> PluginInstance::paramValue (clap_id paramId) const
{
    double value = 0.0;
    const auto* ext = params();
    if (! ext || ! ext->get_value (m_plugin, paramId, &value))
        return std::nullopt;
    return value;
}

std::optional<std::string> PluginInstance::valueToText (clap_id paramId, double value) const
{
    std::array<char, 256> text {};
    const auto* ext = params();
    if (! ext || ! ext->value_to_text (m_plugin, paramId, value, text.data(), static_cast<std::uint32_t> (text.size())))
        return std::nullopt;
    // Ends the text inside the array even if the plug-in filled all 256 bytes, so the string built
    // below has at most 255 characters.
    text.back() = '\0';
    return std::string (text.data());
}

std::optional<double> PluginInstance::textToValue (clap_id paramId, const std::string& text) const
{
    double value = 0.0;
    const auto* ext = params();
    if (! ext || ! ext->text_to_value (m_plugin, paramId, text.c_str(), &value))
        return std::nullopt;
    return value;
}

void PluginInstance::flushParams (const InputEventList& inEvents, OutputEventList& outEvents)
{
    const auto* ext = params();
    if (! ext)
        return;
    // CLAP runs flush on the audio thread while the plug-in is active and on the main thread
    // otherwise. Opening the scope in both cases would make isMainThread() answer false during an
    // inactive flush.
    if (m_active)
    {
        const TestHost::AudioThreadScope audio (m_host);
        ext->flush (m_plugin, inEvents.clapEvents(), outEvents.clapEvents());
    }
    else
    {
        ext->flush (m_plugin, inEvents.clapEvents(), outEvents.clapEvents());
    }
}

std::vector<clap_audio_port_info_t> PluginInstance::audioPortInfos (bool isInput) const
{
    std::vector<clap_audio_port_info_t> infos;
    const auto* ext = audioPorts();
    if (! ext)
        return infos;
    const std::uint32_t count = ext->count (m_plugin, isInput);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        clap_audio_port_info_t info {};
        if (ext->get (m_plugin, i, isInput, &info))
            infos.push_back (info);
    }
    return infos;
}

std::optional<std::vector<std::uint8_t>> PluginInstance::saveState (StreamOptions options) const
{
    const auto* ext = state();
    MemoryOutputStream stream (options);
    if (! ext || ! ext->save (m_plugin, stream.clapStream()))
        return std::nullopt;
    // Bytes written before a failed save are dropped. A successful save that wrote nothing gives
    // an empty vector, not nullopt.
    return stream.bytes();
}

bool PluginInstance::loadState (const std::vector<std::uint8_t>& bytes, StreamOptions options)
{
    const auto* ext = state();
    MemoryInputStream stream (bytes, options);
    return ext && ext->load (m_plugin, stream.clapStream());
}

} // namespace quillane::test
