#pragma once

#include "clap/EventQueue.h"
#include "clap/abi/clap.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** The host's view of the processor's parameters: the "clap.params" answers,
    host parameter events into the parameters, and the plug-in's own values and
    gestures out to the host. Values and gestures made on the message thread
    travel through a lock-free queue; changes made on the audio thread (the
    crossover keeper's corrections), and values the queue had no room for, are
    found by comparing each parameter with what the host was last told. The
    queue always keeps room for the end of every gesture it has begun, so the
    host never stays in a gesture. Neither path allocates or locks on the
    audio thread. Each member says which of the host's threads calls it, as
    the CLAP declarations do: the main thread is JUCE's message thread. */
class ParameterBridge : private juce::AudioProcessorParameter::Listener
{
public:
    /** [main-thread], with the plug-in. */
    ParameterBridge (juce::AudioProcessor& processor, const clap_host_t& host);
    ~ParameterBridge() override;

    /** [main-thread], during init: finds the host's params extension. */
    void connectHost();

    /** The "clap.params" queries: [main-thread]. */
    uint32_t count() const noexcept;
    bool getInfo (uint32_t index, clap_param_info_t* info) const;
    bool getValue (clap_id id, double* value) const;
    bool valueToText (clap_id id, double value, char* display, uint32_t size) const;
    bool textToValue (clap_id id, const char* text, double* value) const;

    /** [active ? audio-thread : main-thread], from process or flush: applies
        the host's parameter events in list order. They take effect per
        block: the events' times are not used, as the processor polls the
        parameters once at the start of each block (after a flush, of the
        next one). */
    void applyInputEvents (const clap_input_events_t* events) noexcept;

    /** [active ? audio-thread : main-thread], from process or flush: sends
        the plug-in's own values and gestures to the host. */
    void sendOutputEvents (const clap_output_events_t* events) noexcept;

    /** [main-thread]: runs a state load, which changes values without the host
        hearing of it. While it runs, the comparison that finds the plug-in's
        own changes is skipped, so no loaded value goes back to the host as a
        change of the plug-in's; afterwards the loaded values are recorded as
        known to the host and the host is asked to read them all again, also
        when the load fails part way. */
    template <typename Load>
    void replaceValues (Load&& load)
    {
        struct Replacement
        {
            explicit Replacement (ParameterBridge& owner) : bridge (owner) { bridge.beginReplacement(); }
            ~Replacement() { bridge.endReplacement(); }
            ParameterBridge& bridge;
        };
        const Replacement replacement (*this);
        load();
    }

    /** The host's id of a parameter: JUCE's string hash of its identifier.
        [thread-safe] */
    static clap_id idOf (const juce::AudioProcessorParameter& parameter);

private:
    struct Outgoing
    {
        enum class Kind : uint8_t
        {
            value,
            gestureBegin,
            gestureEnd
        };

        Kind kind = Kind::value;
        uint32_t index = 0;
        float value = 0.0f;
    };

    /** [any thread that changes a parameter]: queued on the message thread
        only; the comparison finds the changes made on other threads. */
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    /** Who may touch the parameter values and hostValues as a whole: the
        thread that compares them (audio, or main while inactive) only takes
        a free gate and never waits; a state load waits for it. */
    enum class Gate : int
    {
        open,
        comparing,
        replacing
    };

    void beginReplacement() noexcept;
    void endReplacement();
    void sendIfChanged (const clap_output_events_t* events, uint32_t index) noexcept;
    void queue (const Outgoing& event);
    bool admit (const Outgoing& event) noexcept;
    int indexOf (clap_id id) const noexcept;
    bool pushValue (const clap_output_events_t* events, uint32_t index, double value) const noexcept;
    bool pushGesture (const clap_output_events_t* events, uint32_t index, bool begin) const noexcept;

    juce::AudioProcessor& processor;
    const clap_host_t& host;
    const clap_host_params_t* hostParams = nullptr; // set in init, before any other thread calls
    // Made in the constructor and only read afterwards, by every thread.
    std::vector<juce::AudioProcessorParameter*> parameters;
    std::vector<clap_id> ids;
    std::vector<std::pair<clap_id, uint32_t>> indexById; // sorted by id
    // What the host was last told, or told us: written by the thread that
    // applies host events or sends to the host, and by a state load.
    std::unique_ptr<std::atomic<float>[]> hostValues;
    std::atomic<Gate> gate { Gate::open };
    // The plug-in's own values and gestures made on the message thread: in
    // from the message thread (the parameter listener), out in
    // sendOutputEvents (audio thread, or main while inactive).
    EventQueue<Outgoing, 4096> outgoing;

    // [message thread] The queue's producer's record of the gestures whose
    // begin is queued and whose end is not yet: the room their ends need.
    std::vector<bool> gestureQueued;
    size_t queuedGestures = 0;
};
