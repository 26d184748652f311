/*
 * Builds CLAP events and holds them in two lists, one that a plug-in reads from and one that it
 * pushes into. Each list exposes a C struct whose ctx points back at the object, and static
 * callbacks turn ctx into a member call. Events vary in size, so both lists store them as raw
 * bytes in 64-bit words, which keeps every header aligned. The input list allocates for each event
 * and sorts by time; the output list works in storage reserved at construction and keeps the order
 * of arrival.
 */
#include "tests/host/EventLists.h"

#include <algorithm>
#include <cstring>

namespace quillane::test
{

namespace
{

constexpr std::size_t wordsFor (std::size_t bytes)
{
    // Rounds up: 16 bytes take 2 words, 17 take 3.
    return (bytes + sizeof (std::uint64_t) - 1) / sizeof (std::uint64_t);
}

} // namespace

clap_event_param_value_t makeParamValueEvent (std::uint32_t time, clap_id paramId, double value)
{
    clap_event_param_value_t event {};
    event.header = { sizeof (event), time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
    event.param_id = paramId;
    event.cookie = nullptr;
    // In CLAP -1 is the wildcard, so the value addresses the parameter as a whole and no single
    // note, port, channel or key.
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
    return event;
}

clap_event_param_gesture_t makeGestureEvent (std::uint32_t time, clap_id paramId, bool begin)
{
    clap_event_param_gesture_t event {};
    const std::uint16_t type = begin ? CLAP_EVENT_PARAM_GESTURE_BEGIN : CLAP_EVENT_PARAM_GESTURE_END;
    event.header = { sizeof (event), time, CLAP_CORE_EVENT_SPACE_ID, type, 0 };
    event.param_id = paramId;
    return event;
}

// The struct holds this object's address, so it is usable only while the list lives at that
// address.
InputEventList::InputEventList() : m_clap { this, &InputEventList::sizeOf, &InputEventList::getFrom } {}

void InputEventList::add (const clap_event_header_t& event)
{
    const std::size_t bytes = std::max<std::size_t> (event.size, sizeof (clap_event_header_t));
    auto copy = std::make_unique<std::uint64_t[]> (wordsFor (bytes));
    // Reads event.size bytes from the header on, so the header must be the first member of a
    // complete event of that size; a lone header with a larger size would be read past its end.
    std::memcpy (copy.get(), &event, bytes);

    // upper_bound finds the first later event, so events with equal times keep the order they were
    // added in. With times 0, 10, 10 stored, a new 10 goes last and a 5 goes second.
    const auto later = std::upper_bound (
        m_events.begin(), m_events.end(), event.time, [] (std::uint32_t time, const auto& stored) {
            return time < reinterpret_cast<const clap_event_header_t*> (stored.get())->time;
        });
    m_events.insert (later, std::move (copy));
}

void InputEventList::addParamValue (std::uint32_t time, clap_id paramId, double value)
{
    add (makeParamValueEvent (time, paramId, value).header);
}

void InputEventList::addGestureBegin (std::uint32_t time, clap_id paramId)
{
    add (makeGestureEvent (time, paramId, true).header);
}

void InputEventList::addGestureEnd (std::uint32_t time, clap_id paramId)
{
    add (makeGestureEvent (time, paramId, false).header);
}

void InputEventList::clear()
{
    m_events.clear();
}

std::uint32_t InputEventList::size() const
{
    return static_cast<std::uint32_t> (m_events.size());
}

const clap_event_header_t* InputEventList::get (std::uint32_t index) const
{
    if (index >= m_events.size())
        return nullptr;
    return reinterpret_cast<const clap_event_header_t*> (m_events[index].get());
}

std::uint32_t CLAP_ABI InputEventList::sizeOf (const clap_input_events_t* list)
{
    return static_cast<const InputEventList*> (list->ctx)->size();
}

const clap_event_header_t* CLAP_ABI InputEventList::getFrom (const clap_input_events_t* list, std::uint32_t index)
{
    return static_cast<const InputEventList*> (list->ctx)->get (index);
}

OutputEventList::OutputEventList (std::size_t capacityBytes)
    : m_storage (std::make_unique<std::uint64_t[]> (wordsFor (capacityBytes))),
      m_capacityWords (wordsFor (capacityBytes)),
      m_clap { this, &OutputEventList::tryPush }
{
    // Room for as many events as could fit if each were a bare header: 160 bytes at 16 per header
    // give 11 slots. push then never has to grow the vector.
    m_offsets.reserve (capacityBytes / sizeof (clap_event_header_t) + 1);
}

void OutputEventList::clear()
{
    m_usedWords = 0;
    m_offsets.clear();
    m_rejected = 0;
}

const clap_event_header_t* OutputEventList::get (std::size_t index) const
{
    if (index >= m_offsets.size())
        return nullptr;
    return reinterpret_cast<const clap_event_header_t*> (m_storage.get() + m_offsets[index]);
}

bool OutputEventList::push (const clap_event_header_t* event)
{
    const std::size_t words = event ? wordsFor (event->size) : 0;
    // m_usedWords never exceeds m_capacityWords, so the subtraction cannot wrap. The last test
    // refuses an event rather than let push_back allocate.
    if (! event || event->size < sizeof (clap_event_header_t) || words > m_capacityWords - m_usedWords
        || m_offsets.size() == m_offsets.capacity())
    {
        ++m_rejected;
        return false;
    }
    std::memcpy (m_storage.get() + m_usedWords, event, event->size);
    m_offsets.push_back (m_usedWords);
    // Advances by whole words: after a 20-byte event at offset 0 the next one starts at word 3.
    m_usedWords += words;
    return true;
}

bool CLAP_ABI OutputEventList::tryPush (const clap_output_events_t* list, const clap_event_header_t* event)
{
    return static_cast<OutputEventList*> (list->ctx)->push (event);
}

template <typename Event>
std::vector<Event> OutputEventList::copiesOfType (std::uint16_t type, std::uint16_t otherType) const
{
    std::vector<Event> copies;
    for (std::size_t i = 0; i < size(); ++i)
    {
        const auto* header = get (i);
        if (header->space_id != CLAP_CORE_EVENT_SPACE_ID || (header->type != type && header->type != otherType))
            continue;
        Event copy {};
        // A shorter event leaves the rest of the copy zero, and a longer one is cut to the size of
        // Event.
        std::memcpy (&copy, header, std::min<std::size_t> (header->size, sizeof (Event)));
        copies.push_back (copy);
    }
    return copies;
}

std::vector<clap_event_param_value_t> OutputEventList::paramValues() const
{
    // A single type is wanted here, so it fills both type arguments.
    return copiesOfType<clap_event_param_value_t> (CLAP_EVENT_PARAM_VALUE, CLAP_EVENT_PARAM_VALUE);
}

std::vector<clap_event_param_gesture_t> OutputEventList::gestures() const
{
    return copiesOfType<clap_event_param_gesture_t> (CLAP_EVENT_PARAM_GESTURE_BEGIN, CLAP_EVENT_PARAM_GESTURE_END);
}

} // namespace quillane::test
