#pragma once

#include "core/ListenerList.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <optional>

namespace gin
{
class Processor;
class ModMatrix;

/** One automatable value of the processor, kept as a plain value (hertz, a
    band number, ...) over a normalisable range. The plain value is one atomic
    float, so the audio thread, the message thread and the host's threads read
    and write it without a lock. */
class Parameter : public juce::HostedAudioProcessorParameter, private juce::Timer, private juce::AsyncUpdater
{
public:
    using TextFunction = std::function<juce::String (const Parameter&, float)>;

    /** Told on the message thread, some time after the value changed. */
    class ParameterListener
    {
    public:
        virtual ~ParameterListener() = default;
        virtual void parameterUpdated (Parameter* parameter) = 0;
    };

    Parameter (Processor& owner, const juce::String& uid, const juce::String& name, const juce::String& shortName,
               const juce::String& label, juce::NormalisableRange<float> range, float defaultValue,
               TextFunction textFunction);
    ~Parameter() override;

    float getValue() const override;
    void setValue (float normalisedValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    int getNumSteps() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    /** The normalised value of a number at the start of the text, clamped to
        the range first; NaN when the text holds no number, so a caller can
        refuse it. */
    float getValueForText (const juce::String& text) const override;
    bool isOrientationInverted() const override { return false; }
    bool isAutomatable() const override { return true; }
    bool isMetaParameter() const override { return false; }
    juce::String getParameterID() const override { return uid; }

    virtual void prepareToPlay (double sampleRate, int samplesPerBlock);
    virtual void reset();
    virtual float getConvertedValue() const;
    virtual void setPlainValue (float plainValue);
    virtual void setPlainValueNotifyingHost (float plainValue);
    /** As setPlainValueNotifyingHost, except that the host hears the value
        the parameter then holds even when it did not change: a user's step
        that the range stops at its end still reaches the host, as the end
        value, inside the step's gesture. Every other set drops an equal
        value, so that nothing else sends the host repeats. */
    void setPlainValueNotifyingHostAlways (float plainValue);
    virtual bool isOnOff() const { return false; }
    virtual void onValueChanged() {}

    /** Stores a new normalised value only while the plain value is still
        `expectedPlainValue`, so a correction computed from an earlier read
        never overwrites what the host or a state load wrote meanwhile.
        Returns the plain value the parameter then holds, or nothing when
        another writer came first. Sends nothing to JUCE's listeners: safe on
        the audio thread. */
    std::optional<float> setValueIfUnchanged (float expectedPlainValue, float normalisedValue);

    /** The plain value clamped to the range, read without any virtual call. */
    float getClampedPlainValue() const noexcept
    {
        return juce::jlimit (range.start, range.end, value.load (std::memory_order_relaxed));
    }
    float getPlainValue() const noexcept { return value.load (std::memory_order_relaxed); }
    float getPlainDefaultValue() const noexcept { return defaultValue; }
    const juce::NormalisableRange<float>& getRange() const noexcept { return range; }
    const juce::String& getUid() const noexcept { return uid; }
    void markInternal() noexcept { internal = true; }
    int getModIndex() const noexcept { return modIndex; }
    ModMatrix* getModMatrix() const noexcept { return modMatrix; }

    void addListener (ParameterListener* listener);
    void removeListener (ParameterListener* listener);

    /** Nested user gestures: the host sees one begin and one end. */
    void beginUserAction();
    void endUserAction();

    /** Message thread: turns the changes recorded since the last call into
        one asynchronous listener notification. */
    void dispatchPendingNotification();

private:
    void timerCallback() override;
    void handleAsyncUpdate() override;
    void storeIfChanged (float candidate);
    void changed();

    std::function<float (float)> conversionFunction;
    Processor& processor;
    juce::NormalisableRange<float> range;
    bool internal = false;
    ModMatrix* modMatrix = nullptr;
    int modIndex = -1;
    std::atomic<float> value;
    float defaultValue;
    juce::String uid, name, shortName, label;
    TextFunction textFunction;
    int userActionCount = 0;
    kel::ListenerList<ParameterListener> listeners;
    std::atomic<bool> notificationPending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Parameter)
};
} // namespace gin
