/*
 * Checks the plug-in's parameters as a host uses them through the CLAP parameter calls: the list
 * and its order, defaults, conversion to and from text, and values sent as events. Hosts see each
 * parameter in the range 0..1, while texts show the value in its own unit, so the tables pair the
 * two. Parameters are named here by their text identifiers, which parameterId turns into the
 * numeric ids that CLAP uses. Event tests send a value either during processing or through flush
 * and then read it back.
 */
#include "tests/clap/QuillaneFixture.h"

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillane::test
{
namespace
{
// The order is the order in which the host lists a band's parameters, and each entry belongs to
// the one at the same index in bandNames. Inserting or moving a key means doing the same there and
// changing the 17 in expectedHostOrder.
const char* const bandKeys[] { "enable",
                               "mute",
                               "gain",
                               "mix",
                               "high_frequency",
                               "mid_side_mix",
                               "mid_side_enable",
                               "mid_side_pan",
                               "mid_side_balance",
                               "haas_length",
                               "chorus_mix",
                               "chorus_enable",
                               "chorus_pre_delay",
                               "chorus_frequency",
                               "chorus_feedback",
                               "chorus_depth",
                               "chorus_type" };

// What the host shows need not resemble the identifier: high_frequency appears as Cutoff, and
// chorus_pre_delay as Chorus Length.
const char* const bandNames[] { "Enable",
                                "Mute",
                                "Gain",
                                "Mix",
                                "Cutoff",
                                "Mid Side Mix",
                                "Mid Side Enable",
                                "Mid Side Pan",
                                "Mid Side Balance",
                                "Haas Length",
                                "Chorus Mix",
                                "Chorus Enable",
                                "Chorus Length",
                                "Chorus Frequency",
                                "Chorus Feedback",
                                "Chorus Depth",
                                "Chorus Type" };

struct ExpectedParameter
{
    std::string identifier, name;
};

// Three global parameters come first, then 17 for each of the 5 bands, 88 in all. Index 41, for
// example, is 3 + 2 * 17 + 4, which is band_2_high_frequency, shown as "Band 2 Cutoff".
std::vector<ExpectedParameter> expectedHostOrder()
{
    std::vector<ExpectedParameter> order { { "global_mix", "Mix" },
                                           { "global_enable", "Enable" },
                                           { "global_band_count", "Band Count" } };
    for (int band = 0; band < 5; ++band)
        for (int key = 0; key < 17; ++key)
            order.push_back ({ "band_" + std::to_string (band) + "_" + bandKeys[key],
                               "Band " + std::to_string (band) + " " + bandNames[key] });
    return order;
}

using Parameters = QuillaneTest;

TEST_F (Parameters, HostSees88InCreationOrder)
{
    const auto infos = plugin->paramInfos();
    const auto expected = expectedHostOrder();
    // Has to stop the test on a mismatch, because the loop indexes expected by the position in
    // infos.
    ASSERT_EQ (infos.size(), 88u);

    std::set<clap_id> ids;
    for (size_t i = 0; i < infos.size(); ++i)
    {
        SCOPED_TRACE (expected[i].identifier);
        EXPECT_EQ (infos[i].id, parameterId (expected[i].identifier));
        EXPECT_EQ (std::string (infos[i].name), expected[i].name);
        EXPECT_EQ (infos[i].min_value, 0.0);
        EXPECT_EQ (infos[i].max_value, 1.0);
        EXPECT_NE (infos[i].flags & CLAP_PARAM_IS_AUTOMATABLE, 0u);
        ids.insert (infos[i].id);
    }
    // Two identifiers with the same numeric id would pass the comparisons in the loop; only the
    // set of distinct ids shows such a clash.
    EXPECT_EQ (ids.size(), 88u);
    // This parameter must be absent from the list and also have no value when asked for directly.
    EXPECT_EQ (ids.count (parameterId ("global_band_solo")), 0u);
    EXPECT_FALSE (plugin->paramValue (parameterId ("global_band_solo")).has_value());
}

// Checks both the default that the parameter's info announces and the value a new instance
// actually holds, since the two could differ. The cutoffs start evenly spaced in the normalised
// range, at (band + 1) / 5: 0.2 for band 0, 0.6 for band 2 and 1.0 for band 4.
TEST_F (Parameters, NormalisedDefaults)
{
    struct Case
    {
        const char* identifier;
        double normalisedDefault;
    };
    const Case cases[] {
        { "global_mix", 1.0 },
        { "global_enable", 1.0 },
        { "global_band_count", 0.0 },
        { "band_0_enable", 1.0 },
        { "band_0_mute", 0.0 },
        { "band_2_gain", 1.0 },
        { "band_0_high_frequency", 0.2 },
        { "band_2_high_frequency", 0.6 },
        { "band_4_high_frequency", 1.0 },
        { "band_1_mid_side_pan", 0.5 },
        { "band_3_haas_length", 0.0 },
        { "band_4_chorus_mix", 0.5 },
        { "band_1_chorus_frequency", 0.125 },
        { "band_1_chorus_feedback", 0.465 / 0.94 },
        { "band_1_chorus_type", 0.0 },
    };

    std::map<clap_id, clap_param_info_t> byId;
    for (const auto& info : plugin->paramInfos())
        byId[info.id] = info;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.identifier);
        const auto found = byId.find (parameterId (c.identifier));
        // Stops before found is dereferenced when the host's list lacks the parameter.
        ASSERT_NE (found, byId.end());
        EXPECT_NEAR (found->second.default_value, c.normalisedDefault, 1e-6);
        EXPECT_NEAR (parameterValue (c.identifier), c.normalisedDefault, 1e-6);
    }
}

// The texts carry the real value, small numbers with two significant digits: 0.05 gives "0.050"
// and 0.5 gives "0.50", while an exact 0 is just "0". Cutoffs are rounded to whole hertz, so 0.2,
// about 103.8 Hz, gives "104". A stepped parameter is rounded to its step first: a band count of
// 0.6 is 1 + 0.6 * 4 = 3.4 and gives "3.0".
TEST_F (Parameters, ValueToTextTable)
{
    struct Case
    {
        const char* identifier;
        double normalised;
        const char* text;
    };
    const Case cases[] {
        { "band_0_high_frequency", 0.2, "104" },
        { "band_1_high_frequency", 0.4, "545" },
        { "band_2_high_frequency", 0.6, "2164" },
        { "band_3_high_frequency", 0.8, "7044" },
        { "band_4_high_frequency", 1.0, "20000" },
        { "band_0_high_frequency", 0.0, "20" },
        { "global_band_count", 0.5, "3.0" },
        { "global_band_count", 0.6, "3.0" },
        { "global_mix", 0.5, "0.50" },
        { "global_mix", 0.05, "0.050" },
        { "global_mix", 0.0, "0" },
        { "global_enable", 1.0, "1.0" },
        { "band_0_chorus_frequency", 0.5, "1.0" },
        { "band_0_chorus_type", 1.0, "15" },
        { "band_0_chorus_feedback", 0.0, "0.010" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.identifier) + " at " + std::to_string (c.normalised));
        EXPECT_EQ (plugin->valueToText (parameterId (c.identifier), c.normalised).value_or ("<none>"), c.text);
    }
}

// Text is read in the parameter's own unit and then normalised: a band count of "3" gives (3 - 1)
// / 4 = 0.5. Leading spaces are skipped and anything after the number is ignored. 1e39 is too
// large for a float and 1e999 even for a double, yet both are numbers and must clamp to the end of
// the range.
TEST_F (Parameters, TextToValueAndBack)
{
    struct Case
    {
        const char* identifier;
        const char* text;
        double normalised;
    };
    const Case cases[] {
        { "global_mix", "0.25", 0.25 },
        { "global_band_count", "3", 0.5 },
        { "band_0_high_frequency", "20", 0.0 },
        { "band_0_high_frequency", "20000", 1.0 },
        { "band_0_high_frequency", "1119.4", 0.5 },
        { "global_mix", "  0.75 units", 0.75 },
        // Numbers outside the range are clamped to it, however far outside.
        { "band_0_high_frequency", "10", 0.0 },
        { "band_0_high_frequency", "0", 0.0 },
        { "band_0_high_frequency", "-5", 0.0 },
        { "band_0_high_frequency", "25000", 1.0 },
        { "global_band_count", "1e39", 1.0 },
        { "band_0_mix", "-1e39", 0.0 },
        { "global_mix", "1e999", 1.0 },
        { "global_mix", "-1e999", 0.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.identifier) + " from " + c.text);
        const auto value = plugin->textToValue (parameterId (c.identifier), c.text);
        ASSERT_TRUE (value.has_value());
        EXPECT_NEAR (*value, c.normalised, 1e-4);
    }

    // Text without a finite number is refused, not clamped: a typed "inf" fails although "1e999"
    // is accepted.
    for (const char* text : { "", "abc", "nan", "inf", "-inf", "--1" })
        EXPECT_FALSE (plugin->textToValue (parameterId ("global_mix"), text).has_value()) << text;
    EXPECT_FALSE (plugin->textToValue (parameterId ("global_band_solo"), "1").has_value());
}

TEST_F (Parameters, ValueToTextTruncatesToTheHostsBuffer)
{
    const auto* params = plugin->params();
    char display[4];
    // The filler makes sure that a terminator found in the buffer was written by the call. "20000"
    // does not fit into 4 bytes, so 3 characters and the terminator remain.
    std::fill (std::begin (display), std::end (display), 'x');
    ASSERT_TRUE (params->value_to_text (plugin->plugin(), parameterId ("band_4_high_frequency"), 1.0, display, 4));
    EXPECT_STREQ (display, "200");
    // Neither a value that is not a number nor an id that belongs to no parameter has a text, so
    // both calls must report failure.
    EXPECT_FALSE (params->value_to_text (plugin->plugin(), parameterId ("global_mix"), std::nan (""), display, 4));
    EXPECT_FALSE (params->value_to_text (plugin->plugin(), 12345u, 0.5, display, 4));
}

TEST_F (Parameters, HostEventsSetValuesAndQuantise)
{
    activate();
    // The band count has steps of 0.25, so 0.6 moves to the nearest one, 0.5.
    setParameter ("global_band_count", 0.6);
    EXPECT_DOUBLE_EQ (parameterValue ("global_band_count"), 0.5);

    setParameter ("global_mix", 0.3);
    // The tolerance leaves room for rounding to float, which moves 0.3 by about 1.2e-8.
    EXPECT_NEAR (parameterValue ("global_mix"), 0.3, 1e-7);

    // Non-finite and out-of-range values: the old value stays, or is clamped.
    for (const double bad : { std::nan (""), (double) INFINITY, (double) -INFINITY })
    {
        // Infinity is ignored like NaN and not clamped. The old value of 0.3 lies inside the
        // range, so a clamp to either end would show.
        setParameter ("global_mix", bad);
        EXPECT_NEAR (parameterValue ("global_mix"), 0.3, 1e-7);
    }
    setParameter ("global_mix", 7.0);
    EXPECT_DOUBLE_EQ (parameterValue ("global_mix"), 1.0);
    setParameter ("global_mix", -3.0);
    EXPECT_DOUBLE_EQ (parameterValue ("global_mix"), 0.0);
}

// The instance is never activated here, so flush is the only way for the event to arrive. Nothing
// may come back, neither the host's own change nor the correction of band 0 that the first
// processed block makes.
TEST_F (Parameters, FlushAppliesEventsWhileInactive)
{
    InputEventList in;
    in.addParamValue (0, parameterId ("band_2_mix"), 0.25);
    OutputEventList out;
    plugin->flushParams (in, out);
    EXPECT_NEAR (parameterValue ("band_2_mix"), 0.25, 1e-7);
    EXPECT_TRUE (out.paramValues().empty());
}

TEST_F (Parameters, FlushReadsValueEventsOnlyWhenTheirSizeHoldsThem)
{
    // A hand-made list: the test list copies only header.size bytes, and the
    // point here is a full event whose header claims less.
    struct SingleEventList
    {
        clap_event_param_value_t event;
        clap_input_events_t list;
    };

    // The three sizes are the bare header, one byte too few for a value event, and exactly enough.
    // Only the last may change the parameter.
    const struct
    {
        std::uint32_t size;
        bool applied;
    } cases[] {
        { (std::uint32_t) sizeof (clap_event_header_t), false },
        { (std::uint32_t) sizeof (clap_event_param_value_t) - 1, false },
        { (std::uint32_t) sizeof (clap_event_param_value_t), true },
    };

    for (const auto& c : cases)
    {
        // Puts the parameter back to 0.5 before each case, so that an ignored event leaves 0.5 and
        // an applied one 0.25, whatever the case before did.
        InputEventList reset;
        reset.addParamValue (0, parameterId ("band_2_mix"), 0.5);
        OutputEventList ignored;
        plugin->flushParams (reset, ignored);

        SingleEventList in { makeParamValueEvent (0, parameterId ("band_2_mix"), 0.25), {} };
        in.event.header.size = c.size;
        // The list points into the same object, so in must stay where it is until flush returns.
        in.list.ctx = &in.event;
        in.list.size = [] (const clap_input_events_t*) -> std::uint32_t { return 1; };
        // Hands out the address of the header, which is the event's first member, so the receiver
        // can reach the whole event from it. The index is ignored because the list reports a
        // single event.
        in.list.get = [] (const clap_input_events_t* list, std::uint32_t) {
            return &static_cast<const clap_event_param_value_t*> (list->ctx)->header;
        };
        OutputEventList out;
        plugin->params()->flush (plugin->plugin(), &in.list, out.clapEvents());
        EXPECT_NEAR (parameterValue ("band_2_mix"), c.applied ? 0.25 : 0.5, 1e-7) << "size " << c.size;
    }
}

TEST_F (Parameters, HostChangesAreNotEchoedBack)
{
    activate();
    InputEventList events;
    events.addParamValue (0, parameterId ("band_1_chorus_depth"), 0.8);
    ChannelBuffers audio (2, 64);
    OutputEventList out;
    ASSERT_EQ (plugin->process (audio.pointers(), audio.pointers(), 64, &events, &out), CLAP_PROCESS_CONTINUE);
    // Only the changed parameter is looked for, not an empty list, because the first block may
    // also report the plug-in's own correction of band 0's cutoff.
    for (const auto& event : out.paramValues())
        EXPECT_NE (event.param_id, parameterId ("band_1_chorus_depth"));
}
} // namespace
} // namespace quillane::test
