#include "tests/clap/QuillaneFixture.h"

#include "tests/host/MemoryStreams.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace quillane::test
{
namespace
{
std::vector<std::uint8_t> bytesOf (const std::string& text)
{
    return { text.begin(), text.end() };
}

std::string textOf (const std::vector<std::uint8_t>& bytes)
{
    return { bytes.begin(), bytes.end() };
}

/** The saved values of every parameter the host sees. */
std::map<clap_id, double> allValues (const PluginInstance& plugin)
{
    std::map<clap_id, double> values;
    for (const auto& info : plugin.paramInfos())
        values[info.id] = plugin.paramValue (info.id).value_or (-1.0);
    return values;
}

using State = QuillaneTest;

TEST_F (State, SavedDocumentHasTheExpectedShape)
{
    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved.has_value());
    const auto text = textOf (*saved);
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_EQ (text.find ('\0'), std::string::npos);

    const auto root = juce::parseXML (juce::String (text));
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "state");
    ASSERT_NE (root->getFirstChildElement(), nullptr);
    EXPECT_EQ (root->getFirstChildElement()->getTagName(), "state");
    EXPECT_EQ (root->getStringAttribute ("program"), "0");

    int params = 0;
    bool soloSaved = false;
    for (auto* param : root->getChildWithTagNameIterator ("param"))
    {
        ++params;
        if (param->getStringAttribute ("uid") == "global_band_solo")
        {
            soloSaved = true;
            EXPECT_EQ (param->getStringAttribute ("val"), "-1.0");
        }
        if (param->getStringAttribute ("uid") == "band_4_high_frequency")
        {
            EXPECT_EQ (param->getStringAttribute ("val"), "20000.0");
        }
    }
    EXPECT_EQ (params, 89);
    EXPECT_TRUE (soloSaved);
}

TEST_F (State, RoundTripRestoresEveryValueIntoAFreshInstance)
{
    activate();
    const std::pair<const char*, double> changes[] {
        { "global_mix", 0.37 },      { "global_band_count", 0.75 }, { "band_1_mute", 1.0 },
        { "band_2_gain", 0.123 },    { "band_3_chorus_type", 0.4 }, { "band_4_haas_length", 0.9 },
        { "band_0_chorus_feedback", 0.77 },
    };
    for (const auto& [identifier, value] : changes)
        setParameter (identifier, value);

    const auto saved = plugin->saveState ({ 7, {} }); // a host taking 7 bytes per write
    ASSERT_TRUE (saved.has_value());

    TestHost otherHost;
    PluginInstance fresh (quillaneModule(), otherHost, pluginId);
    ASSERT_TRUE (fresh.loadState (*saved, { 5, {} })); // and giving 5 bytes per read
    EXPECT_EQ (allValues (fresh), allValues (*plugin));
    EXPECT_GT (otherHost.callCount (HostCall::ParamsRescan), 0);

    const auto again = fresh.saveState();
    ASSERT_TRUE (again.has_value());
    EXPECT_EQ (textOf (*again), textOf (*saved));
}

TEST_F (State, InternalSoloBandTravelsWithTheState)
{
    const std::string withSolo = "<state program=\"3\"><state/><param uid=\"global_band_solo\" val=\"2.0\"/></state>";
    ASSERT_TRUE (plugin->loadState (bytesOf (withSolo)));
    const auto saved = textOf (plugin->saveState().value());
    EXPECT_NE (saved.find ("uid=\"global_band_solo\" val=\"2.0\""), std::string::npos);
    EXPECT_NE (saved.find ("program=\"3\""), std::string::npos);
}

TEST_F (State, BadStatesGiveTheirDefinedResult)
{
    struct Case
    {
        const char* what;
        std::string state;
        bool accepted;
        double expectedMix; // "global_mix" after the load
    };
    const std::string huge (20 * 1024 * 1024, ' ');
    const Case cases[] {
        { "not XML", "this is not xml", false, 1.0 },
        { "empty", "", false, 1.0 },
        { "truncated", "<state><param uid=\"global_mix\" val=\"0.5\"", false, 1.0 },
        { "over the size limit", "<state>" + huge + "</state>", false, 1.0 },
        { "doctype with entities",
          "<!DOCTYPE state [<!ENTITY a \"0.5\">]><state><param uid=\"global_mix\" val=\"&a;\"/></state>", false, 1.0 },
        { "NaN value", "<state><param uid=\"global_mix\" val=\"nan\"/></state>", true, 1.0 },
        { "missing value", "<state><param uid=\"global_mix\"/></state>", true, 1.0 },
        { "unknown identifier", "<state><param uid=\"no_such\" val=\"0.5\"/></state>", true, 1.0 },
        { "other root name", "<preset><param uid=\"global_mix\" val=\"0.25\"/></preset>", true, 0.25 },
        { "duplicates, last wins",
          "<state><param uid=\"global_mix\" val=\"0.2\"/><param uid=\"global_mix\" val=\"0.6\"/></state>", true, 0.6 },
        { "out of range is clamped", "<state><param uid=\"global_mix\" val=\"5.0\"/></state>", true, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestHost caseHost;
        PluginInstance instance (quillaneModule(), caseHost, pluginId);
        ASSERT_TRUE (instance.valid());
        const auto before = allValues (instance);
        EXPECT_EQ (instance.loadState (bytesOf (c.state)), c.accepted);
        EXPECT_NEAR (instance.paramValue (parameterId ("global_mix")).value_or (-1.0), c.expectedMix, 1e-6);
        if (! c.accepted)
        {
            EXPECT_EQ (allValues (instance), before);
        }
    }
}

TEST_F (State, NumbersOutsideTheRangeAreClampedToIt)
{
    struct Case
    {
        const char* identifier;
        const char* val;
        double normalised; // the value after the load
    };
    const Case cases[] {
        { "global_band_count", "1e39", 1.0 },         { "band_0_mix", "-1e39", 0.0 },
        { "global_mix", "-1e999", 0.0 },              { "band_3_chorus_type", "1e999", 1.0 },
        { "band_2_high_frequency", "10", 0.0 },       { "band_2_high_frequency", "0", 0.0 },
        { "band_2_high_frequency", "-5", 0.0 },       { "band_2_high_frequency", "3e38", 1.0 },
        // No number at all is refused: the value stays.
        { "band_1_mix", "nan", 1.0 },                 { "band_1_mix", "inf", 1.0 },
        { "band_1_mix", "none", 1.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.identifier) + " = " + c.val);
        TestHost caseHost;
        PluginInstance instance (quillaneModule(), caseHost, pluginId);
        ASSERT_TRUE (instance.valid());
        const auto state = std::string ("<state><param uid=\"") + c.identifier + "\" val=\"" + c.val + "\"/></state>";
        ASSERT_TRUE (instance.loadState (bytesOf (state)));
        EXPECT_NEAR (instance.paramValue (parameterId (c.identifier)).value_or (-1.0), c.normalised, 1e-6);
    }
}

TEST_F (State, MissingValuesDoNotSoloOrSwitchOffABand)
{
    ASSERT_TRUE (plugin->loadState (
        bytesOf ("<state><param uid=\"global_band_solo\"/><param uid=\"band_0_enable\" val=\"x\"/></state>")));
    EXPECT_DOUBLE_EQ (parameterValue ("band_0_enable"), 1.0);
    const auto saved = textOf (plugin->saveState().value());
    EXPECT_NE (saved.find ("uid=\"global_band_solo\" val=\"-1.0\""), std::string::npos);
}

/** A state with every host parameter but the crossover frequencies at a
    random value, saved by an instance that has processed a block, so that
    its crossovers hold what the crossover keeper leaves alone. */
std::vector<std::uint8_t> randomState (unsigned seed)
{
    TestHost stateHost;
    PluginInstance instance (quillaneModule(), stateHost, pluginId);
    EXPECT_TRUE (instance.valid() && instance.activate (48000.0, 1, 64));
    std::mt19937 random (seed);
    std::uniform_real_distribution<double> value (0.0, 1.0);
    InputEventList events;
    for (const auto& info : instance.paramInfos())
        if (! juce::String (info.name).endsWith ("Cutoff"))
            events.addParamValue (0, info.id, value (random));
    ChannelBuffers audio (2, 64);
    instance.process (audio.pointers(), audio.pointers(), 64, &events);
    return instance.saveState().value();
}

TEST_F (State, LoadsDuringPlaybackAreNeverReportedBackAsPluginChanges)
{
    const std::vector<std::uint8_t> states[] { randomState (1), randomState (2) };
    activate (48000.0, 256);

    std::atomic<bool> playing { true };
    std::atomic<int> valueEvents { 0 }, blocks { 0 };
    std::thread audioThread ([&] {
        const TestHost::AudioThreadScope audio (*host);
        ChannelBuffers buffers (2, 256, 0.1f);
        OutputEventList out;
        while (playing.load())
        {
            out.clear();
            plugin->process (buffers.pointers(), buffers.pointers(), 256, nullptr, &out);
            valueEvents += (int) out.paramValues().size();
            ++blocks;
        }
    });

    // The audio thread reports what the plug-in changes itself: the first
    // block moves band 0's crossover up to its lowest frequency.
    while (valueEvents.load() == 0 && blocks.load() < 1000)
        std::this_thread::yield();
    ASSERT_EQ (valueEvents.exchange (0), 1) << "the audio thread does not see the plug-in's own changes";

    const auto blocksBefore = blocks.load();
    for (int load = 0; load < 400; ++load)
        ASSERT_TRUE (plugin->loadState (states[load % 2]));
    playing = false;
    audioThread.join();

    EXPECT_GT (blocks.load() - blocksBefore, 100) << "the loads did not overlap with the audio thread";
    EXPECT_EQ (valueEvents.load(), 0);
    EXPECT_EQ (textOf (plugin->saveState().value()), textOf (states[1]));
}

TEST_F (State, StreamErrorsFailCleanly)
{
    const auto saved = plugin->saveState().value();
    EXPECT_FALSE (plugin->loadState (saved, { 0, 100 })); // the read fails part way
    EXPECT_FALSE (plugin->saveState ({ 0, 10 }).has_value()); // the write fails part way
}
} // namespace
} // namespace quillane::test
