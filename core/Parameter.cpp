/*
 * Holds one plain value in an atomic float and converts it to and from the normalised values and
 * text the host uses. The setters snap a candidate, drop it when it is approximately equal to the
 * current value, and otherwise store it and call changed(). That raises a flag, which
 * dispatchPendingNotification() turns into an asynchronous update whose handler tells the
 * ParameterListeners. The host-notifying setters also message JUCE's listeners directly, before
 * returning.
 */
#include "core/Parameter.h"

#include "core/ApproximatelyEqual.h"
#include "core/TextParsing.h"

#include <cmath>
#include <limits>

namespace gin
{
Parameter::Parameter (Processor& owner, const juce::String& uid_, const juce::String& name_,
                      const juce::String& shortName_, const juce::String& label_, juce::NormalisableRange<float> range_,
                      float defaultValue_, TextFunction textFunction_)
    : juce::HostedAudioProcessorParameter (1),
      processor (owner),
      range (std::move (range_)),
      value (defaultValue_),
      defaultValue (defaultValue_),
      uid (uid_),
      name (name_),
      shortName (shortName_.isEmpty() ? name_ : shortName_),
      label (label_),
      textFunction (std::move (textFunction_))
{
}

Parameter::~Parameter()
{
    // JUCE requires that an AsyncUpdater is not destroyed with an update still pending, so it is
    // cancelled first.
    cancelPendingUpdate();
    stopTimer();
    listeners.clear();
}

float Parameter::getValue() const
{
    return juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (getPlainValue()));
}

void Parameter::setValue (float normalisedValue)
{
    // jlimit lets NaN through, so without this check a NaN could be stored as the value.
    if (! std::isfinite (normalisedValue))
        return;

    const auto plain = range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, normalisedValue));
    storeIfChanged (range.snapToLegalValue (plain));
}

float Parameter::getDefaultValue() const
{
    return range.convertTo0to1 (defaultValue);
}

juce::String Parameter::getName (int maximumStringLength) const
{
    return maximumStringLength <= 0 ? juce::String() : name.substring (0, maximumStringLength);
}

juce::String Parameter::getLabel() const
{
    return label;
}

int Parameter::getNumSteps() const
{
    if (kel::approximatelyEqual (range.interval, 0.0f))
        return 0;

    // Rounding to nearest keeps a quotient such as 9.9999 from being truncated to 9.
    return (int) std::nearbyint ((range.end - range.start) / range.interval);
}

juce::String Parameter::getText (float normalisedValue, int) const
{
    const auto plain = range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, normalisedValue));
    // The text function receives the clamped value unsnapped; only the default format below snaps
    // it.
    if (textFunction)
        return textFunction (*this, plain);

    const auto snapped = range.snapToLegalValue (plain);
    if (kel::approximatelyEqual (snapped, 0.0f))
        return "0";

    const auto magnitude = std::abs ((double) snapped);
    // Smaller magnitudes get more decimals: a snapped 0.05 reads 0.050, 0.5 reads 0.50, 5 reads
    // 5.0 and 50 reads 50.
    const int decimals = magnitude < 0.1 ? 3 : magnitude < 1.0 ? 2 : magnitude < 10.0 ? 1 : 0;
    if (decimals > 0)
        return juce::String (snapped, decimals);

    return juce::String ((long long) std::nearbyint ((double) snapped));
}

float Parameter::getValueForText (const juce::String& text) const
{
    const auto number = kel::parseFloatNumber (text);
    if (! number.has_value())
        return std::numeric_limits<float>::quiet_NaN();

    // Below its start the crossover mapping takes the logarithm of a negative
    // number: clamp before converting.
    return range.convertTo0to1 (juce::jlimit (range.start, range.end, *number));
}

void Parameter::prepareToPlay (double, int) {}

void Parameter::reset() {}

float Parameter::getConvertedValue() const
{
    const auto clamped = getClampedPlainValue();
    return conversionFunction ? conversionFunction (clamped) : clamped;
}

void Parameter::setPlainValue (float plainValue)
{
    if (! std::isfinite (plainValue))
        return;

    // Clamping after the snap keeps the stored value in range whatever the range's own snapping
    // function returns.
    storeIfChanged (juce::jlimit (range.start, range.end, range.snapToLegalValue (plainValue)));
}

void Parameter::setPlainValueNotifyingHost (float plainValue)
{
    if (! std::isfinite (plainValue))
        return;

    const auto candidate = juce::jlimit (range.start, range.end, range.snapToLegalValue (plainValue));
    if (kel::approximatelyEqual (candidate, getPlainValue()))
        return;

    // Stored before the message goes out, so a listener that reads the parameter back finds the
    // new value.
    value.store (candidate, std::memory_order_relaxed);

    // The listeners hear the normalised value without a second store: going
    // through setValue again could move the value by a rounding step.
    if (! internal)
        sendValueChangedMessageToListeners (getValue());

    changed();
}

void Parameter::setPlainValueNotifyingHostAlways (float plainValue)
{
    if (! std::isfinite (plainValue))
        return;

    const auto candidate = juce::jlimit (range.start, range.end, range.snapToLegalValue (plainValue));
    // A changed value is messaged inside setPlainValueNotifyingHost and an equal one here, so
    // JUCE's listeners do not hear the same step twice.
    if (! kel::approximatelyEqual (candidate, getPlainValue()))
        setPlainValueNotifyingHost (candidate);
    else if (! internal)
        sendValueChangedMessageToListeners (getValue());
}

std::optional<float> Parameter::setValueIfUnchanged (float expectedPlainValue, float normalisedValue)
{
    if (! std::isfinite (normalisedValue))
        return std::nullopt;

    const auto candidate = range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, normalisedValue)));
    auto expected = expectedPlainValue;
    // Nothing needs writing here, but the caller still learns whether its expected value holds;
    // this check is exact, so even a tiny change by another writer gives nullopt.
    if (kel::approximatelyEqual (candidate, expectedPlainValue))
        return value.load (std::memory_order_relaxed) == expected ? std::optional (expected) : std::nullopt;

    // The comparison and the store are one atomic step. With 95 expected and 100 as candidate, a
    // parameter that has meanwhile become 120 stays at 120 and the caller gets nullopt.
    if (! value.compare_exchange_strong (expected, candidate, std::memory_order_relaxed))
        return std::nullopt;

    changed();
    return candidate;
}

void Parameter::storeIfChanged (float candidate)
{
    if (kel::approximatelyEqual (candidate, getPlainValue()))
        return;

    value.store (candidate, std::memory_order_relaxed);
    changed();
}

void Parameter::changed()
{
    // Posting to the message queue locks and may allocate, and a change can
    // come from any thread (the audio thread above all): it only raises a
    // flag, which the message thread turns into the asynchronous listener
    // notification (see gin::Processor::dispatchParameterNotifications).
    notificationPending.store (true, std::memory_order_release);
    // Runs at once on the thread that made the change, unlike the listeners, so an override must
    // be fit for the audio thread.
    onValueChanged();
}

void Parameter::dispatchPendingNotification()
{
    // Reading and clearing in one step means several earlier changes give one update, while a
    // change arriving just afterwards raises the flag again for the next call.
    if (notificationPending.exchange (false, std::memory_order_acq_rel))
        triggerAsyncUpdate();
}

void Parameter::addListener (ParameterListener* listener)
{
    listeners.add (listener);
}

void Parameter::removeListener (ParameterListener* listener)
{
    listeners.remove (listener);
}

void Parameter::beginUserAction()
{
    if (internal)
        return;

    // Only the step from 0 to 1 opens the host's gesture; a nested begin going from 1 to 2 just
    // counts.
    if (userActionCount++ == 0)
        beginChangeGesture();
}

void Parameter::endUserAction()
{
    // An end without a matching begin is ignored; a negative count would stop the next begin from
    // opening a gesture.
    if (internal || userActionCount <= 0)
        return;

    if (--userActionCount == 0)
        endChangeGesture();
}

void Parameter::timerCallback()
{
    if (! internal && userActionCount > 0 && --userActionCount == 0)
        endChangeGesture();

    stopTimer();
}

void Parameter::handleAsyncUpdate()
{
    // Listeners get the parameter rather than a value, so they read what it holds now and may miss
    // values in between.
    listeners.call ([this] (ParameterListener& listener) { listener.parameterUpdated (this); });
}
} // namespace gin
