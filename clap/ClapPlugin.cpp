/*
 * Adapts a JUCE audio processor to CLAP's C plug-in object. The constructor builds the processor's
 * helpers and fills the function table, whose entries recover the instance from plugin_data and
 * run its methods under a guard. The host then calls init, activate and process in that order. A
 * block passes through the parameter bridge, the processor and the bridge again, while state and
 * track changes reach the processor on the main thread.
 */
#include "clap/ClapPlugin.h"

#include "clap/ClapExtensions.h"
#include "clap/EntryPointGuard.h"
#include "clap/StateStreams.h"
#include "core/SampleRateLimit.h"

namespace
{
// A positive rate below this is raised to it: activate turns 0.25 into 1.0 before the processor
// sees it.
constexpr double lowestSampleRate = 1.0;
} // namespace

// The host is handed the address of the plugin member, and plugin_data points back at this object,
// so an instance must never be moved or copied. The host and the descriptor are kept by reference
// and pointer and have to outlive it.
ClapPlugin::ClapPlugin (const clap_host_t& host_, const clap_plugin_descriptor_t& descriptor,
                        std::unique_ptr<juce::AudioProcessor> processor_)
    : host (host_), processor (std::move (processor_))
{
    parameters = std::make_unique<ParameterBridge> (*processor, host);
    gui = std::make_unique<ClapGui> (*processor, host);

    plugin.desc = &descriptor;
    plugin.plugin_data = this;
    plugin.init = [] (const clap_plugin_t* p) { return guarded ([p] { return from (p).init(); }); };
    // Frees the object that contains the clap_plugin_t itself, so p is dangling once this returns.
    // It matches the new in the factory.
    plugin.destroy = [] (const clap_plugin_t* p) { delete &from (p); };
    plugin.activate = [] (const clap_plugin_t* p, double rate, uint32_t minFrames, uint32_t maxFrames) {
        return guarded ([=] { return from (p).activate (rate, minFrames, maxFrames); });
    };
    plugin.deactivate = [] (const clap_plugin_t* p) { guarded ([p] { from (p).deactivate(); }); };
    plugin.start_processing = [] (const clap_plugin_t* p) {
        return guarded ([p] { return from (p).startProcessing(); });
    };
    plugin.stop_processing = [] (const clap_plugin_t* p) { guarded ([p] { from (p).stopProcessing(); }); };
    plugin.reset = [] (const clap_plugin_t* p) { guarded ([p] { from (p).reset(); }); };
    plugin.process = [] (const clap_plugin_t* p, const clap_process_t* process) {
        return process != nullptr ? guarded ([=] { return from (p).process (*process); }) : CLAP_PROCESS_ERROR;
    };
    plugin.get_extension = [] (const clap_plugin_t* p, const char* id) {
        return guarded ([=] { return from (p).getExtension (id); });
    };
    plugin.on_main_thread = [] (const clap_plugin_t* p) { guarded ([p] { from (p).onMainThread(); }); };
}

ClapPlugin& ClapPlugin::from (const clap_plugin_t* p) noexcept
{
    return *static_cast<ClapPlugin*> (p->plugin_data);
}

// CLAP forbids querying the host's extensions before init, so work that needs them has no place in
// the constructor.
bool ClapPlugin::init()
{
    ScopedJuceLifetime::startOnThisThread();
    parameters->connectHost();
    return true;
}

bool ClapPlugin::activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames)
{
    juce::ignoreUnused (minFrames);
    // isfinite also catches NaN, which would slip through the comparison with 0. A refusal here
    // comes before active is touched.
    if (! std::isfinite (sampleRate) || sampleRate <= 0.0 || maxFrames == 0)
        return false;

    // Inactive until preparing has succeeded: preparing may fail part way.
    active = false;

    const auto rate = juce::jlimit (lowestSampleRate, highestSampleRate, sampleRate);
    // Frame counts are unsigned in CLAP and int in JUCE: 4294967295 would turn negative in the
    // cast, so it is capped at 2147483647 first.
    const auto blockSize = (int) juce::jmin (maxFrames, (uint32_t) std::numeric_limits<int>::max());
    // prepareToPlay does not store its arguments in the base class. Setting them first lets code
    // that runs during preparation read the new values from getSampleRate and getBlockSize.
    processor->setRateAndBufferSizeDetails (rate, blockSize);
    processor->prepareToPlay (rate, blockSize);
    active = true;
    return true;
}

void ClapPlugin::deactivate()
{
    // After an activate that failed, active is false, so resources are released only where
    // preparing had succeeded.
    if (! active)
        return;

    processor->releaseResources();
    active = false;
}

bool ClapPlugin::startProcessing()
{
    return true;
}

void ClapPlugin::stopProcessing() {}

void ClapPlugin::reset()
{
    // Only an active instance has processing state to clear.
    if (active)
        processor->reset();
}

clap_process_status ClapPlugin::process (const clap_process_t& process)
{
    // A host reads only the first sample of a channel whose bit is set, and
    // may have left bits set from an earlier block: no output channel is
    // claimed constant, on every way through the call.
    if (process.audio_outputs != nullptr)
        for (uint32_t port = 0; port < process.audio_outputs_count; ++port)
            process.audio_outputs[port].constant_mask = 0;

    // Events are exchanged in both directions even when processAudio returns early for want of an
    // output buffer.
    parameters->applyInputEvents (process.in_events);
    processAudio (process);
    parameters->sendOutputEvents (process.out_events);
    return CLAP_PROCESS_CONTINUE;
}

void ClapPlugin::processAudio (const clap_process_t& process)
{
    if (process.audio_outputs_count == 0 || process.audio_outputs == nullptr)
        return;

    // Only 32-bit buffers are read, as the port description does not set the flag for 64-bit
    // support.
    const auto& output = process.audio_outputs[0];
    if (output.data32 == nullptr || output.channel_count == 0)
        return;

    const auto frames = (int) juce::jmin (process.frames_count, (uint32_t) std::numeric_limits<int>::max());
    const auto* input = process.audio_inputs_count > 0 ? process.audio_inputs : nullptr;
    // No input port, no port array and no 32-bit data all come down to 0 channels, so the loop
    // below clears every output.
    const auto inputChannels = input != nullptr && input->data32 != nullptr ? input->channel_count : 0u;

    // Out of place: the output starts as a copy of the input (silence where
    // the input has no such channel), then is processed in place.
    for (uint32_t channel = 0; channel < output.channel_count; ++channel)
    {
        // A null output channel ends the call, since the buffer built below would pass that
        // pointer on to the processor.
        auto* destination = output.data32[channel];
        if (destination == nullptr)
            return;

        // With a mono input and a stereo output, channel 0 is copied and channel 1 cleared. Equal
        // pointers mean the host chose in-place processing and the samples are already there.
        const auto* source = channel < inputChannels ? input->data32[channel] : nullptr;
        if (source == nullptr)
            juce::FloatVectorOperations::clear (destination, frames);
        else if (source != destination)
            juce::FloatVectorOperations::copy (destination, source, frames);
    }

    // Only the first two channels are processed; further ones pass untouched.
    juce::AudioBuffer<float> buffer (output.data32, (int) juce::jmin (output.channel_count, 2u), frames);
    // The buffer refers to the host's channel memory, so the processor writes its result straight
    // into the outputs.
    processor->processBlock (buffer, noMidi);
}

const void* ClapPlugin::getExtension (const char* id) const
{
    return clapExtension (id, processor->hasEditor());
}

void ClapPlugin::onMainThread() {}

void ClapPlugin::flushParameters (const clap_input_events_t* in, const clap_output_events_t* out)
{
    parameters->applyInputEvents (in);
    parameters->sendOutputEvents (out);
}

bool ClapPlugin::saveState (const clap_ostream_t& stream)
{
    const std::lock_guard lock (stateLock);
    juce::MemoryBlock data;
    processor->getStateInformation (data);
    return writeAll (stream, data);
}

bool ClapPlugin::loadState (const clap_istream_t& stream)
{
    const std::lock_guard lock (stateLock);
    juce::MemoryBlock data;
    // setStateInformation has no result to report a refusal with, so unusable data has to be
    // caught here. Returning now leaves the current values as they were.
    if (! readAll (stream, data) || ! isXmlState (data))
        return false;

    // The lambda refers to the local data, so it must run before replaceValues returns.
    parameters->replaceValues ([&] { processor->setStateInformation (data.getData(), (int) data.getSize()); });
    return true;
}

void ClapPlugin::setRenderMode (bool offline)
{
    processor->setNonRealtime (offline);
}

void ClapPlugin::trackInfoChanged()
{
    const auto* trackInfo = static_cast<const clap_host_track_info_t*> (
        host.get_extension (&host, CLAP_EXT_TRACK_INFO));
    if (trackInfo == nullptr)
        trackInfo = static_cast<const clap_host_track_info_t*> (host.get_extension (&host, CLAP_EXT_TRACK_INFO_COMPAT));

    // Zeroed so that no flag is set unless the host sets it. Without an answer from the host, the
    // processor keeps its earlier properties.
    clap_track_info_t info {};
    if (trackInfo == nullptr || ! trackInfo->get (&host, &info))
        return;

    juce::AudioProcessor::TrackProperties properties;
    // strnlen stops at the end of the array, so a name without a terminating zero is not read past
    // its bounds.
    if ((info.flags & CLAP_TRACK_INFO_HAS_TRACK_NAME) != 0)
        properties.name = juce::String::fromUTF8 (info.name, (int) strnlen (info.name, sizeof (info.name)));
    if ((info.flags & CLAP_TRACK_INFO_HAS_TRACK_COLOR) != 0)
        properties.colour = juce::Colour (info.color.red, info.color.green, info.color.blue, info.color.alpha);
    processor->updateTrackProperties (properties);
}
