#include "clap/ParameterBridge.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace
{
void copyTruncated (const juce::String& text, char* destination, uint32_t size)
{
    if (destination == nullptr || size == 0)
        return;

    // Cut on a character boundary so the host never sees half a UTF-8 sequence.
    auto utf8 = text;
    while (utf8.getNumBytesAsUTF8() >= size)
        utf8 = utf8.dropLastCharacters (1);

    std::memcpy (destination, utf8.toRawUTF8(), utf8.getNumBytesAsUTF8());
    destination[utf8.getNumBytesAsUTF8()] = '\0';
}

/** "Band 3" for a band's parameters, "Global" for the others. */
juce::String moduleOf (const juce::String& parameterId)
{
    if (parameterId.startsWith ("band_"))
        return "Band "
               + parameterId.fromFirstOccurrenceOf ("band_", false, false).upToFirstOccurrenceOf ("_", false, false);

    return "Global";
}
} // namespace

ParameterBridge::ParameterBridge (juce::AudioProcessor& processor_, const clap_host_t& host_)
    : processor (processor_), host (host_)
{
    for (auto* parameter : processor.getParameters())
    {
        parameter->addListener (this);
        indexById.emplace_back (idOf (*parameter), (uint32_t) parameters.size());
        ids.push_back (idOf (*parameter));
        parameters.push_back (parameter);
    }
    std::sort (indexById.begin(), indexById.end());

    hostValues = std::make_unique<std::atomic<float>[]> (parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i)
        hostValues[i].store (parameters[i]->getValue());
    gestureQueued.assign (parameters.size(), false);
}

ParameterBridge::~ParameterBridge()
{
    for (auto* parameter : parameters)
        parameter->removeListener (this);
}

void ParameterBridge::connectHost()
{
    hostParams = static_cast<const clap_host_params_t*> (host.get_extension (&host, CLAP_EXT_PARAMS));
}

clap_id ParameterBridge::idOf (const juce::AudioProcessorParameter& parameter)
{
    const auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter);
    const auto identifier = hosted != nullptr ? hosted->getParameterID() : juce::String (parameter.getParameterIndex());
    return (clap_id) (uint32_t) identifier.hashCode();
}

uint32_t ParameterBridge::count() const noexcept
{
    return (uint32_t) parameters.size();
}

int ParameterBridge::indexOf (clap_id id) const noexcept
{
    const auto found = std::lower_bound (indexById.begin(), indexById.end(), std::make_pair (id, (uint32_t) 0));
    return found != indexById.end() && found->first == id ? (int) found->second : -1;
}

bool ParameterBridge::getInfo (uint32_t index, clap_param_info_t* info) const
{
    if (info == nullptr || index >= count())
        return false;

    const auto& parameter = *parameters[index];
    *info = {};
    info->id = ids[index];
    info->flags = parameter.isAutomatable() ? CLAP_PARAM_IS_AUTOMATABLE : 0;
    info->cookie = nullptr;
    copyTruncated (parameter.getName (CLAP_NAME_SIZE - 1), info->name, CLAP_NAME_SIZE);
    const auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter);
    copyTruncated (moduleOf (hosted != nullptr ? hosted->getParameterID() : juce::String()), info->module,
                   CLAP_PATH_SIZE);
    info->min_value = 0.0;
    info->max_value = 1.0;
    info->default_value = parameter.getDefaultValue();
    return true;
}

bool ParameterBridge::getValue (clap_id id, double* value) const
{
    const auto index = indexOf (id);
    if (index < 0 || value == nullptr)
        return false;

    *value = parameters[(size_t) index]->getValue();
    return true;
}

bool ParameterBridge::valueToText (clap_id id, double value, char* display, uint32_t size) const
{
    const auto index = indexOf (id);
    if (index < 0 || display == nullptr || size == 0 || ! std::isfinite (value))
        return false;

    const auto normalised = (float) juce::jlimit (0.0, 1.0, value);
    copyTruncated (parameters[(size_t) index]->getText (normalised, (int) size - 1), display, size);
    return true;
}

bool ParameterBridge::textToValue (clap_id id, const char* text, double* value) const
{
    const auto index = indexOf (id);
    if (index < 0 || text == nullptr || value == nullptr)
        return false;

    const auto normalised = parameters[(size_t) index]->getValueForText (juce::String::fromUTF8 (text));
    if (! std::isfinite (normalised))
        return false;

    *value = juce::jlimit (0.0f, 1.0f, normalised);
    return true;
}

void ParameterBridge::applyInputEvents (const clap_input_events_t* events) noexcept
{
    if (events == nullptr)
        return;

    const auto size = events->size (events);
    for (uint32_t i = 0; i < size; ++i)
    {
        const auto* header = events->get (events, i);
        // An event whose declared size cannot hold a value event is not read
        // as one: its fields would lie beyond what the host handed over.
        if (header == nullptr || header->space_id != CLAP_CORE_EVENT_SPACE_ID || header->type != CLAP_EVENT_PARAM_VALUE
            || header->size < sizeof (clap_event_param_value_t))
            continue;

        const auto* event = reinterpret_cast<const clap_event_param_value_t*> (header);
        const auto index = indexOf (event->param_id);
        if (index < 0 || ! std::isfinite (event->value))
            continue;

        // Only setValue: JUCE's listener call takes a lock, and the host
        // already knows the value it sent.
        auto& parameter = *parameters[(size_t) index];
        const auto normalised = (float) juce::jlimit (0.0, 1.0, event->value);
        if (normalised != parameter.getValue())
            parameter.setValue (normalised);

        hostValues[(size_t) index].store (parameter.getValue(), std::memory_order_relaxed);
    }
}

bool ParameterBridge::pushValue (const clap_output_events_t* events, uint32_t index, double value) const noexcept
{
    clap_event_param_value_t event {};
    event.header.size = sizeof (event);
    event.header.time = 0;
    event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
    event.header.type = CLAP_EVENT_PARAM_VALUE;
    event.header.flags = 0;
    event.param_id = ids[index];
    event.cookie = nullptr;
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
    return events->try_push (events, &event.header);
}

bool ParameterBridge::pushGesture (const clap_output_events_t* events, uint32_t index, bool begin) const noexcept
{
    clap_event_param_gesture_t event {};
    event.header.size = sizeof (event);
    event.header.time = 0;
    event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
    event.header.type = begin ? CLAP_EVENT_PARAM_GESTURE_BEGIN : CLAP_EVENT_PARAM_GESTURE_END;
    event.header.flags = 0;
    event.param_id = ids[index];
    return events->try_push (events, &event.header);
}

void ParameterBridge::sendOutputEvents (const clap_output_events_t* events) noexcept
{
    if (events == nullptr)
        return;

    // A state load in flight owns the values: what differs from the host's
    // record then may be a loaded value, which the host must not hear of as
    // the plug-in's change.
    auto expected = Gate::open;
    const auto comparing = gate.compare_exchange_strong (expected, Gate::comparing, std::memory_order_acquire);

    while (const auto item = outgoing.peek())
    {
        // A value the host refused leaves its record alone, so the comparison
        // below (or the next block's) sends it again.
        if (item->kind == Outgoing::Kind::value)
        {
            if (pushValue (events, item->index, item->value))
                hostValues[item->index].store (item->value, std::memory_order_relaxed);
        }
        else
        {
            // The gesture's latest value goes before its end, also when the
            // queue had no room for it.
            const auto begin = item->kind == Outgoing::Kind::gestureBegin;
            if (! begin && comparing)
                sendIfChanged (events, item->index);

            // A gesture the host refused waits in the queue for the next call.
            if (! pushGesture (events, item->index, begin))
                break;
        }
        outgoing.pop();
    }

    if (! comparing)
        return;

    for (uint32_t i = 0; i < count(); ++i)
        sendIfChanged (events, i);

    gate.store (Gate::open, std::memory_order_release);
}

void ParameterBridge::sendIfChanged (const clap_output_events_t* events, uint32_t index) noexcept
{
    const auto current = parameters[index]->getValue();
    if (current != hostValues[index].load (std::memory_order_relaxed) && pushValue (events, index, current))
        hostValues[index].store (current, std::memory_order_relaxed);
}

void ParameterBridge::beginReplacement() noexcept
{
    // The comparison takes a few microseconds: wait for one in progress.
    for (auto expected = Gate::open;
         ! gate.compare_exchange_weak (expected, Gate::replacing, std::memory_order_acquire); expected = Gate::open)
        std::this_thread::yield();
}

void ParameterBridge::endReplacement()
{
    for (size_t i = 0; i < parameters.size(); ++i)
        hostValues[i].store (parameters[i]->getValue(), std::memory_order_relaxed);

    gate.store (Gate::open, std::memory_order_release);

    if (hostParams != nullptr)
        hostParams->rescan (&host, CLAP_PARAM_RESCAN_VALUES);
}

void ParameterBridge::queue (const Outgoing& event)
{
    // The queue has one producer, the message thread. Changes made on other
    // threads reach the host through the comparison in sendOutputEvents.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;

    if (admit (event))
        outgoing.push (event);
    if (hostParams != nullptr)
        hostParams->request_flush (&host);
}

bool ParameterBridge::admit (const Outgoing& event) noexcept
{
    // Room stays for the end of every queued gesture: values and new
    // gestures take only what lies beyond it, so a push that is admitted
    // always fits.
    const auto room = outgoing.freeSpace();
    auto&& queued = gestureQueued[event.index];
    switch (event.kind)
    {
        case Outgoing::Kind::value:
            // A value left out is not lost: the comparison in
            // sendOutputEvents sends the parameter's latest value.
            return room > queuedGestures;

        case Outgoing::Kind::gestureBegin:
            // A begin needs room for itself and its end. A begin left out
            // takes its end with it, as does a second begin of a gesture the
            // host is already in, so every begin the host sees gets its end.
            if (queued || room < queuedGestures + 2)
                return false;
            queued = true;
            ++queuedGestures;
            return true;

        case Outgoing::Kind::gestureEnd:
            if (! queued)
                return false;
            queued = false;
            --queuedGestures;
            return true;
    }
    return false;
}

void ParameterBridge::parameterValueChanged (int parameterIndex, float newValue)
{
    if (juce::isPositiveAndBelow (parameterIndex, (int) parameters.size()))
        queue ({ Outgoing::Kind::value, (uint32_t) parameterIndex, newValue });
}

void ParameterBridge::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    if (juce::isPositiveAndBelow (parameterIndex, (int) parameters.size()))
        queue ({ gestureIsStarting ? Outgoing::Kind::gestureBegin : Outgoing::Kind::gestureEnd,
                 (uint32_t) parameterIndex, 0.0f });
}
