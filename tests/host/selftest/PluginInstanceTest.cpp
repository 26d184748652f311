// The test host driving the fake module through its whole lifecycle.
#include "tests/host/PluginInstance.h"
#include "tests/host/ChannelBuffers.h"
#include "tests/host/ClapModule.h"
#include "tests/host/TestHost.h"
#include "tests/host/selftest/FakePluginIds.h"

#include <gtest/gtest.h>

#include <string>

namespace quillane::test
{
namespace
{

namespace fake = quillane::test::fake;

// A failed load still leaves an object that can be queried: both factory getters return null, and
// an instance built on it is invalid and carries the reason in its error text.
TEST (ClapModule, ReportsAModuleThatCannotBeLoaded)
{
    const ClapModule missing ("/nonexistent/Missing.clap");
    EXPECT_FALSE (missing.loaded());
    EXPECT_FALSE (missing.error().empty());
    EXPECT_EQ (missing.factory(), nullptr);
    EXPECT_EQ (missing.getFactory (CLAP_PLUGIN_FACTORY_ID), nullptr);

    TestHost host;
    const PluginInstance instance (missing, host, fake::pluginId);
    EXPECT_FALSE (instance.valid());
    EXPECT_NE (instance.error().find ("not loaded"), std::string::npos) << instance.error();
}

TEST (ClapModule, LoadsTheEntryAndItsFactory)
{
    const ClapModule module (QUILLANE_FAKE_PLUGIN_PATH);
    ASSERT_TRUE (module.loaded()) << module.error();
    ASSERT_NE (module.factory(), nullptr);
    EXPECT_EQ (module.getFactory ("clap.unknown-factory"), nullptr);
    EXPECT_EQ (module.factory()->get_plugin_count (module.factory()), 1u);
    EXPECT_STREQ (module.factory()->get_plugin_descriptor (module.factory(), 0)->id, fake::pluginId);
}

// Members are destroyed in reverse order of declaration, so the plug-in goes first, while the host
// and the module it was built on still exist. Keep `plugin` declared last.
class PluginInstanceTest : public ::testing::Test
{
protected:
    // Serves as the block length and as the maximum passed to activate, so the processing tests
    // run the largest block allowed.
    static constexpr std::uint32_t frames = 64;

    // A fatal failure here makes GoogleTest skip the test's body, so the tests can dereference
    // `plugin` without checking it.
    void SetUp() override
    {
        ASSERT_TRUE (module.loaded()) << module.error();
        plugin = std::make_unique<PluginInstance> (module, host, fake::pluginId);
        ASSERT_TRUE (plugin->valid()) << plugin->error();
    }

    // Kept out of SetUp because the flush, state and timer tests need a plug-in that isn't
    // processing. CLAP requires activation before processing starts.
    void startProcessing()
    {
        ASSERT_TRUE (plugin->activate (48000.0, 1, frames));
        ASSERT_TRUE (plugin->startProcessing());
    }

    ClapModule module { QUILLANE_FAKE_PLUGIN_PATH };
    TestHost host;
    std::unique_ptr<PluginInstance> plugin;
};

// A host holds one plug-in at a time. A creation that fails for an unknown id leaves nothing
// attached, and a second instance on an occupied host is refused without displacing the first.
TEST_F (PluginInstanceTest, RefusesAnUnknownIdAndASecondPluginOnOneHost)
{
    TestHost other;
    const PluginInstance unknown (module, other, "quillane.test.unknown");
    EXPECT_FALSE (unknown.valid());
    EXPECT_EQ (unknown.plugin(), nullptr);
    EXPECT_EQ (other.attachedPlugin(), nullptr);

    const PluginInstance second (module, host, fake::pluginId);
    EXPECT_FALSE (second.valid());
    EXPECT_EQ (host.attachedPlugin(), plugin->plugin());
}

TEST_F (PluginInstanceTest, ProcessesInPlaceAndSeparatelyWithEventsInTimeOrder)
{
    startProcessing();
    for (const bool inPlace : { true, false })
    {
        ChannelBuffers input (2, frames, 0.5f);
        // Filled with 9, a value the gain can't produce from 0.5, so a sample the plug-in left
        // unwritten would fail the comparison.
        ChannelBuffers separate (2, frames, 9.0f);
        auto& output = inPlace ? input : separate;
        InputEventList events;
        // Added out of time order on purpose. Sorted, the gain ends at 2 and 0.5 becomes 1; in the
        // order added, 0.25 would win and give 0.125.
        events.addParamValue (10, fake::gainParam, 2.0);
        events.addParamValue (0, fake::gainParam, 0.25);
        OutputEventList echoed;

        EXPECT_EQ (plugin->process (input.pointers(), output.pointers(), frames, &events, &echoed),
                   CLAP_PROCESS_CONTINUE);

        // The fake applies the events in the order received; the last one wins.
        for (std::uint32_t c = 0; c < 2; ++c)
            for (std::uint32_t n = 0; n < frames; ++n)
                ASSERT_FLOAT_EQ (output.channel (c)[n], 1.0f)
                    << "in place " << inPlace << " channel " << c << " frame " << n;
        // The echoed times show the order in which the plug-in received the events: 0 before 10.
        const auto values = echoed.paramValues();
        ASSERT_EQ (values.size(), 2u);
        EXPECT_EQ (values[0].header.time, 0u);
        EXPECT_EQ (values[1].header.time, 10u);
    }
    // Two blocks of 64 frames, one per pass of the loop, advance the time to 128.
    EXPECT_EQ (plugin->steadyTime(), 2 * frames);
    EXPECT_EQ (plugin->paramValue (fake::gainParam), 2.0);
}

// The audio-thread role lasts only for the process call: the plug-in sees it from inside, yet the
// host reports the main thread again once the call has returned.
TEST_F (PluginInstanceTest, ProcessRunsOnTheAudioThreadAndAsksForAMainThreadCallback)
{
    startProcessing();
    ChannelBuffers buffers (2, frames);
    EXPECT_EQ (plugin->process (buffers.pointers(), buffers.pointers(), frames), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ (plugin->paramValue (fake::audioThreadSeenParam), 1.0);
    EXPECT_TRUE (host.isMainThread());
    EXPECT_EQ (plugin->lastOutputEvents().size(), 0u);

    EXPECT_EQ (host.callCount (HostCall::RequestCallback), 1);
    // The first pump delivers the pending request and uses it up, so the second has nothing to do
    // and the plug-in counts one callback.
    EXPECT_TRUE (host.pumpMainThread());
    EXPECT_FALSE (host.pumpMainThread());
    EXPECT_EQ (plugin->paramValue (fake::mainThreadCallbacksParam), 1.0);
}

// The fixture's instance uses the default creation and reads 1. The second is created on another
// thread but initialised on this one, so the fake sees two different threads and reads 0.
TEST_F (PluginInstanceTest, CreatesOnAThreadOfItsOwnWhenAskedAndInitialisesOnTheCallingThread)
{
    EXPECT_EQ (plugin->paramValue (fake::createdOnTheInitThreadParam), 1.0);

    TestHost other;
    const PluginInstance onItsOwn (module, other, fake::pluginId, PluginInstance::CreatedOn::threadOfItsOwn);
    ASSERT_TRUE (onItsOwn.valid()) << onItsOwn.error();
    EXPECT_EQ (onItsOwn.paramValue (fake::createdOnTheInitThreadParam), 0.0);
}

TEST_F (PluginInstanceTest, FlushAppliesAndEchoesEventsWhileNotProcessing)
{
    InputEventList events;
    events.addParamValue (0, fake::gainParam, 1.5);
    OutputEventList echoed;
    plugin->flushParams (events, echoed);
    EXPECT_EQ (plugin->paramValue (fake::gainParam), 1.5);
    EXPECT_EQ (echoed.paramValues().size(), 1u);
}

TEST_F (PluginInstanceTest, OffersTypedExtensionsAndNullForTheOthers)
{
    EXPECT_NE (plugin->params(), nullptr);
    EXPECT_NE (plugin->state(), nullptr);
    EXPECT_NE (plugin->timerSupport(), nullptr);
    EXPECT_EQ (plugin->gui(), nullptr);
    EXPECT_EQ (plugin->audioPorts(), nullptr);
    EXPECT_EQ (plugin->trackInfo(), nullptr);
    // With no audio ports extension the list comes back empty, so callers needn't check for the
    // extension first.
    EXPECT_TRUE (plugin->audioPortInfos (true).empty());

    const auto infos = plugin->paramInfos();
    // One entry for each id from 1 to 8 in the fake's list of parameters; 999 below lies outside
    // it.
    ASSERT_EQ (infos.size(), 8u);
    EXPECT_EQ (infos[0].id, fake::gainParam);
    EXPECT_STREQ (infos[0].name, "Gain");
    EXPECT_EQ (plugin->valueToText (fake::gainParam, 0.5), "0.50");
    EXPECT_EQ (plugin->textToValue (fake::gainParam, "1.25"), 1.25);
    EXPECT_FALSE (plugin->paramValue (999));
}

TEST_F (PluginInstanceTest, StateSurvivesPartialTransfersAndReportsStreamErrors)
{
    InputEventList events;
    events.addParamValue (0, fake::gainParam, 0.75);
    OutputEventList echoed;
    plugin->flushParams (events, echoed);

    // 0 sets no limit, 1 moves a single byte per call and 7 cuts the state into uneven pieces, so
    // both directions must loop until everything is through.
    for (const std::uint64_t chunk : { 0u, 1u, 7u })
    {
        const auto saved = plugin->saveState ({ chunk, std::nullopt });
        ASSERT_TRUE (saved) << chunk;
        // The fixture's host is already taken, so the copy needs a host of its own.
        TestHost otherHost;
        PluginInstance other (module, otherHost, fake::pluginId);
        ASSERT_TRUE (other.loadState (*saved, { chunk, std::nullopt })) << chunk;
        EXPECT_EQ (other.paramValue (fake::gainParam), 0.75);
    }
    // The stream fails after 4 bytes, and the save yields no state instead of a truncated one. The
    // load below fails likewise after 5 bytes, read in pieces of 3 and 2.
    EXPECT_FALSE (plugin->saveState ({ 0, 4 }));
    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved);
    EXPECT_FALSE (plugin->loadState (*saved, { 3, 5 }));
}

TEST_F (PluginInstanceTest, PumpsTimersAndDescriptorsAndForgetsThemWhenDestroyed)
{
    ASSERT_EQ (host.timers().size(), 1u);
    EXPECT_EQ (host.runTimers(), 1);
    EXPECT_EQ (host.runTimers(), 1);
    EXPECT_EQ (plugin->paramValue (fake::timerTicksParam), 2.0);
#if ! defined(_WIN32)
    ASSERT_EQ (host.fds().size(), 1u);
    // The result counts descriptors served, not bytes: the two timer runs left two bytes in one
    // pipe, and a single pump takes both. The next pump finds the pipe empty.
    EXPECT_EQ (host.pumpFds (1000), 1); // each tick wrote one byte into the fake's pipe
    EXPECT_EQ (plugin->paramValue (fake::fdReadsParam), 2.0);
    EXPECT_EQ (host.pumpFds (0), 0);
#endif

    // Destroyed early, while the host lives on, so that the host's lists can be seen to be empty
    // afterwards.
    plugin.reset();
    EXPECT_TRUE (host.timers().empty());
    EXPECT_TRUE (host.fds().empty());
    EXPECT_EQ (host.attachedPlugin(), nullptr);
    EXPECT_EQ (host.runTimers(), 0);
}

} // namespace
} // namespace quillane::test
