#pragma once

#include "clap/ClapGui.h"
#include "clap/JuceLifetime.h"
#include "clap/ParameterBridge.h"
#include "clap/abi/clap.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <mutex>

/** One plug-in instance as the host sees it: the CLAP plug-in object around a
    JUCE audio processor, driven only through juce::AudioProcessor. Each
    member says which of the host's threads calls it, as the CLAP
    declarations do: the main thread is JUCE's message thread. */
class ClapPlugin
{
public:
    /** [main-thread], in the factory's create_plugin. */
    ClapPlugin (const clap_host_t& host, const clap_plugin_descriptor_t& descriptor,
                std::unique_ptr<juce::AudioProcessor> processor);

    /** [thread-safe] */
    const clap_plugin_t* getClapPlugin() const noexcept { return &plugin; }
    /** The instance behind a plug-in object of this module. [thread-safe] */
    static ClapPlugin& from (const clap_plugin_t* plugin) noexcept;

    /** [main-thread] */
    bool init();
    /** [main-thread & !active]: prepares the processor, and with it every
        stage of the signal chain. */
    bool activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    /** [main-thread & active] */
    void deactivate();
    /** [audio-thread & active & !processing] */
    bool startProcessing();
    /** [audio-thread & active & processing] */
    void stopProcessing();
    /** [audio-thread & active] */
    void reset();
    /** [audio-thread & active & processing]: the block's parameter events,
        then the audio, then the plug-in's own parameter events. */
    clap_process_status process (const clap_process_t& process);
    /** [thread-safe] */
    const void* getExtension (const char* id) const;
    /** [main-thread] */
    void onMainThread();

    /** [active ? audio-thread : main-thread] */
    void flushParameters (const clap_input_events_t* in, const clap_output_events_t* out);
    /** [main-thread], under stateLock. */
    bool saveState (const clap_ostream_t& stream);
    /** [main-thread], under stateLock. */
    bool loadState (const clap_istream_t& stream);
    /** [main-thread] */
    void setRenderMode (bool offline);
    /** [main-thread] */
    void trackInfoChanged();

    /** The "clap.params" side; see ParameterBridge for its threads. */
    ParameterBridge& getParameters() noexcept { return *parameters; }
    /** The "clap.gui" side, and the timers and descriptors the host runs for
        it: [main-thread]. */
    ClapGui& getGui() noexcept { return *gui; }

private:
    /** [audio-thread] */
    void processAudio (const clap_process_t& process);

    ScopedJuceLifetime juceLifetime; // first member: JUCE outlives everything below
    const clap_host_t& host;
    clap_plugin_t plugin {};
    std::unique_ptr<juce::AudioProcessor> processor;
    std::unique_ptr<ParameterBridge> parameters;
    std::unique_ptr<ClapGui> gui; // after the processor: the editor goes first
    // Serialises state saves and loads. Both are [main-thread] by contract;
    // a host that calls them from two threads all the same still gets whole
    // states: no save reads a half-loaded one, and no two loads interleave.
    std::mutex stateLock;
    juce::MidiBuffer noMidi; // [audio-thread]: the processor takes and makes no MIDI
    // Written by activate and deactivate ([main-thread]); read by reset
    // ([audio-thread]), which the host calls only while active, after
    // activate returned.
    bool active = false;
};
