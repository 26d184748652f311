/*
 * Checks the module through its CLAP entry points, from the factory's descriptor to the extensions
 * of a created instance. The Factory tests make their own hosts and instances, since they are
 * about creation itself, refusals and several instances at once. The QuillaneExtensions tests use
 * the fixture's ready plug-in and host, and ask what it offers, reports and accepts.
 */
#include "tests/clap/QuillaneFixture.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace quillane::test
{
namespace
{
TEST (Factory, DescribesTheOnePlugin)
{
    const auto& module = quillaneModule();
    ASSERT_TRUE (module.loaded()) << module.error();

    const auto* entry = module.entry();
    EXPECT_EQ (entry->clap_version.major, 1u);
    EXPECT_EQ (entry->clap_version.minor, 2u);
    EXPECT_EQ (entry->clap_version.revision, 0u);
    EXPECT_EQ (module.getFactory ("clap.some-other-factory"), nullptr);

    const auto* factory = module.factory();
    ASSERT_NE (factory, nullptr);
    ASSERT_EQ (factory->get_plugin_count (factory), 1u);
    // With one plug-in the only index is 0, so 1 is the first one out of range.
    EXPECT_EQ (factory->get_plugin_descriptor (factory, 1), nullptr);

    const auto* descriptor = factory->get_plugin_descriptor (factory, 0);
    ASSERT_NE (descriptor, nullptr);
    EXPECT_STREQ (descriptor->id, "com.zorla-audio.quillane");
    EXPECT_STREQ (descriptor->name, "Quillane");
    EXPECT_STREQ (descriptor->vendor, "Zorla Audio");
    EXPECT_STREQ (descriptor->version, "1.1.0");
    EXPECT_STREQ (descriptor->description, "Quillane");
    EXPECT_STREQ (descriptor->manual_url, "");
    EXPECT_STREQ (descriptor->support_url, "");
    ASSERT_NE (descriptor->features, nullptr);
    EXPECT_STREQ (descriptor->features[0], "audio-effect");
    // The feature list ends with a null pointer, so this also proves that there is just one
    // feature.
    EXPECT_EQ (descriptor->features[1], nullptr);
}

TEST (Factory, RefusesOtherIdsAndANullHost)
{
    const auto* factory = quillaneModule().factory();
    ASSERT_NE (factory, nullptr);
    TestHost host;

    // One id has the right one as its beginning, one is empty and one is cut short, so a
    // comparison of prefixes would be caught.
    for (const char* id : { "com.zorla-audio.quillane2", "", "com.zorla-audio" })
        EXPECT_EQ (factory->create_plugin (factory, host.clapHost(), id), nullptr) << id;

    EXPECT_EQ (factory->create_plugin (factory, host.clapHost(), nullptr), nullptr);
    EXPECT_EQ (factory->create_plugin (factory, nullptr, pluginId), nullptr);
}

TEST (Factory, InstancesLiveSideBySide)
{
    TestHost firstHost, secondHost;
    PluginInstance first (quillaneModule(), firstHost, pluginId);
    {
        // The inner scope ends the second instance while the first lives on. The first is
        // activated only afterwards, which shows that it does not depend on the other.
        PluginInstance second (quillaneModule(), secondHost, pluginId);
        ASSERT_TRUE (second.valid());
        EXPECT_TRUE (second.activate (44100.0, 1, 256));
    }
    ASSERT_TRUE (first.valid());
    EXPECT_TRUE (first.activate (48000.0, 1, 512));
}

TEST (Factory, CreatesAndDestroysFromManyThreadsAtOnce)
{
    // JUCE starts with the first live instance and stops with the last, so
    // every round starts it again while other threads create instances too.
    constexpr int threads = 8;
    constexpr int rounds = 200;
    ASSERT_TRUE (quillaneModule().loaded());
    std::atomic<int> created { 0 };
    for (int round = 0; round < rounds; ++round)
    {
        // All threads are let go at once. A spin: with std::barrier a thread
        // of the MinGW build was left waiting for ever.
        std::atomic<int> ready { 0 };
        std::vector<std::thread> creators;
        for (int t = 0; t < threads; ++t)
            creators.emplace_back ([&] {
                // Made before the thread reports ready, so that the creations themselves run
                // together. Declared before the instance, the host also outlives it.
                TestHost host;
                ++ready;
                while (ready.load() < threads)
                    std::this_thread::yield();
                PluginInstance instance (quillaneModule(), host, pluginId);
                // Only counted here. The one check after all the rounds tells whether any creation
                // failed.
                if (instance.valid())
                    ++created;
            });
        // The threads hold references to this round's ready counter, so they are joined before it
        // goes out of scope.
        for (auto& creator : creators)
            creator.join();
    }
    // Every creation has to succeed: 8 threads times 200 rounds are 1600 instances.
    EXPECT_EQ (created.load(), threads * rounds);
}

using QuillaneExtensions = QuillaneTest;

TEST_F (QuillaneExtensions, OffersTheExtensionsAHostNeeds)
{
    // Track info and port activation are asked for under their draft ids as well, for hosts that
    // know only those.
    for (const char* id : { "clap.params", "clap.state", "clap.audio-ports", "clap.audio-ports-activation/2",
                            "clap.audio-ports-activation/draft-2", "clap.latency", "clap.tail", "clap.render",
                            "clap.track-info/1", "clap.track-info.draft/1", "clap.note-ports", "clap.timer-support" })
        EXPECT_NE (plugin->plugin()->get_extension (plugin->plugin(), id), nullptr) << id;

    EXPECT_EQ (plugin->plugin()->get_extension (plugin->plugin(), "clap.no-such-extension"), nullptr);
}

TEST_F (QuillaneExtensions, ReportsStereoPortsNoLatencyTailOrNotePorts)
{
    for (const bool isInput : { true, false })
    {
        const auto ports = plugin->audioPortInfos (isInput);
        ASSERT_EQ (ports.size(), 1u);
        EXPECT_STREQ (ports[0].name, isInput ? "Input" : "Output");
        EXPECT_EQ (ports[0].channel_count, 2u);
        EXPECT_NE (ports[0].flags & CLAP_AUDIO_PORT_IS_MAIN, 0u);
        EXPECT_STREQ (ports[0].port_type, CLAP_PORT_STEREO);
        // Each port names the other direction's port as its pair, which lets a host process in
        // place with one buffer for both.
        EXPECT_EQ (ports[0].in_place_pair, plugin->audioPortInfos (! isInput)[0].id);
    }

    // CLAP lets a host ask for the latency only while the plug-in is being activated or is active.
    activate();
    EXPECT_EQ (plugin->latency()->get (plugin->plugin()), 0u);
    EXPECT_EQ (plugin->tail()->get (plugin->plugin()), 0u);
    EXPECT_EQ (plugin->notePorts()->count (plugin->plugin(), true), 0u);
    EXPECT_EQ (plugin->notePorts()->count (plugin->plugin(), false), 0u);
}

TEST_F (QuillaneExtensions, TrackInfoAndRenderModeAreAccepted)
{
    clap_track_info_t info {};
    info.flags = CLAP_TRACK_INFO_HAS_TRACK_NAME | CLAP_TRACK_INFO_HAS_TRACK_COLOR;
    std::memset (info.name, 'a', sizeof (info.name)); // no terminating zero: the plug-in must not read past it
    info.color = { 255, 10, 20, 30 };
    host->setTrackInfo (info);
    plugin->trackInfo()->changed (plugin->plugin());
    // The changed call carries no data, so the plug-in has to ask the host for the track info. The
    // count shows that it did.
    EXPECT_GT (host->callCount (HostCall::TrackInfoGet), 0);

    const auto* render = plugin->render();
    EXPECT_FALSE (render->has_hard_realtime_requirement (plugin->plugin()));
    EXPECT_TRUE (render->set (plugin->plugin(), CLAP_RENDER_OFFLINE));
    EXPECT_TRUE (render->set (plugin->plugin(), CLAP_RENDER_REALTIME));
}

TEST_F (QuillaneExtensions, RefusesUnusableActivations)
{
    EXPECT_FALSE (plugin->activate (0.0, 1, 512));
    EXPECT_FALSE (plugin->activate (48000.0, 1, 0));
    // NaN compares false with everything, so a check for a rate of zero or less would let it
    // through.
    EXPECT_FALSE (plugin->activate (std::nan (""), 1, 512));
    // A usable activation still succeeds after the three refusals, so they left the plug-in
    // inactive and in working order.
    EXPECT_TRUE (plugin->activate (48000.0, 1, 512));
}
} // namespace
} // namespace quillane::test
