/*
 * Tests the list that feeds events to a plug-in and the list that collects what a plug-in pushes
 * out. Events go in through the helper methods or the CLAP callbacks and are read back to check
 * order, copying, filtering and refusal. The input list sorts by time, while the output list keeps
 * the order of the pushes.
 */
#include "tests/host/EventLists.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillane::test
{
namespace
{

// The ids 100 to 104 record the order of insertion. At time 0, 101 must stay ahead of 104, and at
// time 5, 100 ahead of 102.
TEST (InputEventList, KeepsEventsSortedByTimeAndStableForEqualTimes)
{
    InputEventList list;
    list.addParamValue (5, 100, 0.1);
    list.addParamValue (0, 101, 0.2);
    list.addGestureBegin (5, 102);
    list.addParamValue (3, 103, 0.3);
    list.addGestureEnd (0, 104);

    struct Expected
    {
        std::uint32_t time;
        std::uint16_t type;
        clap_id paramId;
    };
    const Expected expected[] {
        { 0, CLAP_EVENT_PARAM_VALUE, 101 },         { 0, CLAP_EVENT_PARAM_GESTURE_END, 104 },
        { 3, CLAP_EVENT_PARAM_VALUE, 103 },         { 5, CLAP_EVENT_PARAM_VALUE, 100 },
        { 5, CLAP_EVENT_PARAM_GESTURE_BEGIN, 102 },
    };
    const auto* clap = list.clapEvents();
    // Fatal on a mismatch, so the loop doesn't index past the end of a list that is too short.
    ASSERT_EQ (clap->size (clap), std::size (expected));
    for (std::uint32_t i = 0; i < std::size (expected); ++i)
    {
        const auto* header = clap->get (clap, i);
        ASSERT_NE (header, nullptr);
        EXPECT_EQ (header->time, expected[i].time) << i;
        EXPECT_EQ (header->type, expected[i].type) << i;
        EXPECT_EQ (header->space_id, CLAP_CORE_EVENT_SPACE_ID);
        // The type decides which struct the header belongs to, so it has to be examined before the
        // cast.
        const clap_id paramId = header->type == CLAP_EVENT_PARAM_VALUE
                                    ? reinterpret_cast<const clap_event_param_value_t*> (header)->param_id
                                    : reinterpret_cast<const clap_event_param_gesture_t*> (header)->param_id;
        EXPECT_EQ (paramId, expected[i].paramId) << i;
    }
    EXPECT_EQ (clap->get (clap, std::size (expected)), nullptr);
}

TEST (InputEventList, CopiesWholeEventsWithWildcardTargets)
{
    InputEventList list;
    {
        // The event dies with this block, so a list that kept only the pointer would fail the
        // reads below.
        auto event = makeParamValueEvent (7, 42, 0.75);
        // Any recognisable address will do as a cookie; it is only compared, never followed.
        event.cookie = &list;
        list.add (event.header);
    }
    list.addParamValue (9, 43, 0.5);

    const auto* copy = reinterpret_cast<const clap_event_param_value_t*> (list.get (0));
    // add receives just the header, so the full size shows that the fields behind it were copied
    // too.
    EXPECT_EQ (copy->header.size, sizeof (clap_event_param_value_t));
    EXPECT_EQ (copy->cookie, &list);
    EXPECT_DOUBLE_EQ (copy->value, 0.75);
    const auto* plain = reinterpret_cast<const clap_event_param_value_t*> (list.get (1));
    EXPECT_EQ (plain->cookie, nullptr);
    // In CLAP, -1 matches any note, port, channel or key.
    EXPECT_EQ (plain->note_id, -1);
    EXPECT_EQ (plain->port_index, -1);
    EXPECT_EQ (plain->channel, -1);
    EXPECT_EQ (plain->key, -1);

    list.clear();
    EXPECT_EQ (list.size(), 0u);
}

TEST (OutputEventList, RecordsCopiesAndFiltersByType)
{
    OutputEventList list;
    const auto* clap = list.clapEvents();
    auto value = makeParamValueEvent (1, 10, 0.25);
    const auto begin = makeGestureEvent (0, 10, true);
    const auto end = makeGestureEvent (2, 10, false);
    clap_event_midi_t midi {};
    midi.header = { sizeof (midi), 1, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_MIDI, 0 };

    EXPECT_TRUE (clap->try_push (clap, &begin.header));
    EXPECT_TRUE (clap->try_push (clap, &value.header));
    value.value = 0.0; // the list holds a copy
    EXPECT_TRUE (clap->try_push (clap, &midi.header));
    EXPECT_TRUE (clap->try_push (clap, &end.header));

    EXPECT_EQ (list.size(), 4u);
    const auto values = list.paramValues();
    // Of the four events pushed, one is a value and two are gestures; the MIDI event belongs to
    // neither filter.
    ASSERT_EQ (values.size(), 1u);
    EXPECT_DOUBLE_EQ (values[0].value, 0.25);
    const auto gestures = list.gestures();
    ASSERT_EQ (gestures.size(), 2u);
    EXPECT_EQ (gestures[0].header.type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ (gestures[1].header.type, CLAP_EVENT_PARAM_GESTURE_END);
    // The unfiltered list still holds the MIDI event at its place in the push order.
    EXPECT_EQ (list.get (2)->type, CLAP_EVENT_MIDI);

    list.clear();
    EXPECT_EQ (list.size(), 0u);
    EXPECT_TRUE (list.paramValues().empty());
}

TEST (OutputEventList, RefusesEventsThatDoNotFitOrAreMalformed)
{
    // The capacity is given in bytes. Two value events fill it exactly, so the third push is
    // refused.
    OutputEventList list (2 * sizeof (clap_event_param_value_t));
    const auto* clap = list.clapEvents();
    const auto value = makeParamValueEvent (0, 1, 1.0);
    EXPECT_TRUE (clap->try_push (clap, &value.header));
    EXPECT_TRUE (clap->try_push (clap, &value.header));
    EXPECT_FALSE (clap->try_push (clap, &value.header));

    OutputEventList roomy;
    auto tooSmall = value;
    // Eight bytes is less than the event header itself, so this can't be a whole event.
    tooSmall.header.size = 8;
    EXPECT_FALSE (roomy.clapEvents()->try_push (roomy.clapEvents(), &tooSmall.header));
    EXPECT_FALSE (roomy.clapEvents()->try_push (roomy.clapEvents(), nullptr));

    EXPECT_EQ (list.size(), 2u);
    // Each list counts its own refusals: one for lack of room here, two for malformed events in
    // the other. A refused event leaves the size unchanged.
    EXPECT_EQ (list.rejectedCount(), 1u);
    EXPECT_EQ (roomy.size(), 0u);
    EXPECT_EQ (roomy.rejectedCount(), 2u);
}

} // namespace
} // namespace quillane::test
