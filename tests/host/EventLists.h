#pragma once

#include "clap/abi/clap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace quillane::test
{

// A core parameter value event for every note, port, channel and key, with no cookie.
clap_event_param_value_t makeParamValueEvent (std::uint32_t time, clap_id paramId, double value);
// A core gesture begin (begin = true) or end event.
clap_event_param_gesture_t makeGestureEvent (std::uint32_t time, clap_id paramId, bool begin);

// The host's events for one process or flush call. Events stay sorted by time; events of
// equal time keep the order they were added in. Filled by the test; reading through
// clapEvents() neither allocates nor locks.
class InputEventList
{
public:
    InputEventList();
    InputEventList (const InputEventList&) = delete;
    InputEventList& operator= (const InputEventList&) = delete;

    // Copies the event: header.size bytes, at least the header.
    void add (const clap_event_header_t& event);
    void addParamValue (std::uint32_t time, clap_id paramId, double value);
    void addGestureBegin (std::uint32_t time, clap_id paramId);
    void addGestureEnd (std::uint32_t time, clap_id paramId);
    void clear();

    std::uint32_t size() const;
    const clap_event_header_t* get (std::uint32_t index) const;
    const clap_input_events_t* clapEvents() const { return &m_clap; }

private:
    static std::uint32_t CLAP_ABI sizeOf (const clap_input_events_t* list);
    static const clap_event_header_t* CLAP_ABI getFrom (const clap_input_events_t* list, std::uint32_t index);

    std::vector<std::unique_ptr<std::uint64_t[]>> m_events;
    clap_input_events_t m_clap;
};

// Records a copy of every event the plug-in pushes. The storage is reserved up front, so
// try_push neither allocates nor locks; a push that does not fit is refused and counted.
class OutputEventList
{
public:
    explicit OutputEventList (std::size_t capacityBytes = 256 * 1024);
    OutputEventList (const OutputEventList&) = delete;
    OutputEventList& operator= (const OutputEventList&) = delete;

    void clear();
    std::size_t size() const { return m_offsets.size(); }
    const clap_event_header_t* get (std::size_t index) const;
    // Pushes refused for lack of space or for a size smaller than the header.
    std::size_t rejectedCount() const { return m_rejected; }

    // Copies of the core parameter value events, in push order.
    std::vector<clap_event_param_value_t> paramValues() const;
    // Copies of the core gesture begin and end events, in push order.
    std::vector<clap_event_param_gesture_t> gestures() const;

    const clap_output_events_t* clapEvents() const { return &m_clap; }

private:
    template <typename Event>
    std::vector<Event> copiesOfType (std::uint16_t type, std::uint16_t otherType) const;
    bool push (const clap_event_header_t* event);
    static bool CLAP_ABI tryPush (const clap_output_events_t* list, const clap_event_header_t* event);

    std::unique_ptr<std::uint64_t[]> m_storage;
    std::size_t m_capacityWords;
    std::size_t m_usedWords = 0;
    std::vector<std::size_t> m_offsets;
    std::size_t m_rejected = 0;
    clap_output_events_t m_clap;
};

} // namespace quillane::test
