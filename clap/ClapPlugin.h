#pragma once

#include "clap/ClapGui.h"
#include "clap/JuceLifetime.h"
#include "clap/ParameterBridge.h"
#include "clap/abi/clap.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <mutex>

/** One plug-in instance as the host sees it: the CLAP plug-in object around a
    JUCE audio processor, driven only through juce::AudioProcessor. */
class ClapPlugin
{
public:
    ClapPlugin (const clap_host_t& host, const clap_plugin_descriptor_t& descriptor,
                std::unique_ptr<juce::AudioProcessor> processor);

    const clap_plugin_t* getClapPlugin() const noexcept { return &plugin; }
    static ClapPlugin& from (const clap_plugin_t* plugin) noexcept;

    bool init();
    bool activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    clap_process_status process (const clap_process_t& process);
    const void* getExtension (const char* id) const;
    void onMainThread();

    void flushParameters (const clap_input_events_t* in, const clap_output_events_t* out);
    bool saveState (const clap_ostream_t& stream);
    bool loadState (const clap_istream_t& stream);
    void setRenderMode (bool offline);
    void trackInfoChanged();

    ParameterBridge& getParameters() noexcept { return *parameters; }
    ClapGui& getGui() noexcept { return *gui; }

private:
    void processAudio (const clap_process_t& process);

    ScopedJuceLifetime juceLifetime; // first member: JUCE outlives everything below
    const clap_host_t& host;
    clap_plugin_t plugin {};
    std::unique_ptr<juce::AudioProcessor> processor;
    std::unique_ptr<ParameterBridge> parameters;
    std::unique_ptr<ClapGui> gui; // after the processor: the editor goes first
    std::mutex stateLock;
    juce::MidiBuffer noMidi;
    bool active = false;
};
