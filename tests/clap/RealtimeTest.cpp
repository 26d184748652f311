/*
 * Checks that the plug-in's process and reset calls neither allocate memory nor take locks. Each
 * test first proves that the counter can see inside the module, then warms the instance up, and
 * only then counts around the calls themselves. The cases cover moving parameters with changing
 * block sizes, resets after audio has been played, and an audio thread that runs while the editor
 * is open.
 */
#include "tests/clap/QuillaneFixture.h"

#include "tests/host/CountingAllocator.h"
#include "tests/support/ThreadNames.h"

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace quillane::test
{
namespace
{
class Realtime : public QuillaneTest
{
protected:
    /** Proves that the counter sees the loaded module at all: saving the state
        builds an XML document and takes the state lock inside the module. */
    void expectCounterSeesTheModule()
    {
        // Zero counts mean something only if the counter can also give other numbers, so this
        // makes a call that must allocate and, where locks can be counted, must lock.
        const ScopedAllocationCounter probe;
        ASSERT_TRUE (plugin->saveState().has_value());
        ASSERT_GT (probe.allocations(), 0u) << "the counter does not see the module's allocations";
        if (ScopedAllocationCounter::lockCountingSupported())
        {
            ASSERT_GT (probe.locks(), 0u) << "the counter does not see the module's locks";
        }
    }
};

TEST_F (Realtime, ProcessNeverAllocatesOrLocksWhileParametersMove)
{
    if (! ScopedAllocationCounter::coversLoadedModules())
        GTEST_SKIP() << "this platform's counter cannot see the loaded module's allocations";
    // An ASSERT inside the helper leaves only the helper; this wrapper ends the test as well, so
    // that it cannot pass with a blind counter.
    ASSERT_NO_FATAL_FAILURE (expectCounterSeesTheModule());

    activate (48000.0, 512);
    const auto infos = plugin->paramInfos();
    // The fixed seed repeats the same events and block sizes on each run of a build.
    std::mt19937 random (11);
    std::uniform_real_distribution<double> value (0.0, 1.0);
    // Both ends are included, so empty blocks can occur among the 300.
    std::uniform_int_distribution<std::uint32_t> frames (0, 512);
    std::uniform_int_distribution<size_t> which (0, infos.size() - 1);

    // Event lists and audio are made before counting starts.
    std::vector<std::unique_ptr<InputEventList>> eventsPerBlock;
    for (int block = 0; block < 300; ++block)
    {
        auto events = std::make_unique<InputEventList>();
        for (int i = 0; i < 8; ++i)
            events->addParamValue ((std::uint32_t) i, infos[which (random)].id, value (random));
        eventsPerBlock.push_back (std::move (events));
    }
    std::vector<std::uint32_t> blockSizes;
    for (int block = 0; block < 300; ++block)
        blockSizes.push_back (frames (random));
    ChannelBuffers audio (2, 512, 0.25f);
    OutputEventList out;

    // The first blocks may still settle parameters; afterwards count.
    for (int block = 0; block < 3; ++block)
        plugin->process (audio.pointers(), audio.pointers(), 512, eventsPerBlock[0].get(), &out);

    size_t allocations = 0, locks = 0;
    for (int block = 0; block < 300; ++block)
    {
        // The list is cleared before the counter exists, so the test's own work stays out of the
        // totals.
        out.clear();
        const ScopedAllocationCounter counter;
        plugin->process (audio.pointers(), audio.pointers(), blockSizes[(size_t) block],
                         eventsPerBlock[(size_t) block].get(), &out);
        allocations += counter.allocations();
        locks += counter.locks();
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (locks, 0u);
}

TEST_F (Realtime, ResetNeitherAllocatesNorLocks)
{
    if (! ScopedAllocationCounter::coversLoadedModules())
        GTEST_SKIP() << "this platform's counter cannot see the loaded module's allocations";
    ASSERT_NO_FATAL_FAILURE (expectCounterSeesTheModule());

    activate (48000.0, 512);
    InputEventList everythingOn;
    // A normalised band count of 1.0 means five bands, matching the loop below.
    everythingOn.addParamValue (0, parameterId ("global_band_count"), 1.0);
    for (int band = 0; band < 5; ++band)
        everythingOn.addParamValue (0, parameterId ("band_" + std::to_string (band) + "_chorus_feedback"), 1.0);
    ChannelBuffers audio (2, 512, 0.25f);
    // Ten blocks of a constant 0.25 put something into the stages for reset to clear.
    for (int block = 0; block < 10; ++block)
        plugin->process (audio.pointers(), audio.pointers(), 512, &everythingOn);

    // The first round clears stages that have played; the next two reset an instance that is
    // already cleared.
    for (int round = 0; round < 3; ++round)
    {
        const ScopedAllocationCounter counter;
        plugin->reset();
        EXPECT_EQ (counter.allocations(), 0u);
        EXPECT_EQ (counter.locks(), 0u);
    }
}

TEST_F (Realtime, ProcessNeverAllocatesOrLocksWhileTheEditorsAnalyserReadsTheRing)
{
    if (! ScopedAllocationCounter::coversLoadedModules())
        GTEST_SKIP() << "this platform's counter cannot see the loaded module's allocations";
    ASSERT_NO_FATAL_FAILURE (expectCounterSeesTheModule());

    activate (48000.0, 512);
    const auto* gui = plugin->gui();
    ASSERT_NE (gui, nullptr);
#if defined(_WIN32)
    ASSERT_TRUE (gui->create (plugin->plugin(), CLAP_WINDOW_API_WIN32, false));
#else
    ASSERT_TRUE (gui->create (plugin->plugin(), CLAP_WINDOW_API_X11, false));
#endif
    // Where threads cannot be counted by name there is no value, and the check is passed over.
    if (const auto threads = testsupport::countThreadsNamed ("fft"))
    {
        EXPECT_EQ (*threads, 1) << "the editor's analyser thread runs";
    }

    // A real audio thread, while the editor's "fft" thread takes the samples
    // out of the ring under the ring's lock.
    std::atomic<size_t> allocations { 0 }, locks { 0 }, blocks { 0 };
    std::thread audio ([&] {
        ChannelBuffers buffers (2, 512, 0.25f);
        OutputEventList out;
        // This first block runs before counting, as it may still settle parameters.
        plugin->process (buffers.pointers(), buffers.pointers(), 512, nullptr, &out);
        for (int block = 0; block < 400; ++block)
        {
            out.clear();
            const ScopedAllocationCounter counter;
            plugin->process (buffers.pointers(), buffers.pointers(), 512, nullptr, &out);
            allocations += counter.allocations();
            locks += counter.locks();
            ++blocks;
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    });
    // This thread keeps the editor's timers going until all 400 blocks are done. With a sleep of
    // 500 microseconds after each block, that lasts at least 0.2 seconds.
    while (blocks.load() < 400)
    {
        host->runTimers();
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    // Joined before the editor is destroyed, so that no process call is still running then, and
    // before the totals are read.
    audio.join();
    gui->destroy (plugin->plugin());

    EXPECT_EQ (allocations.load(), 0u);
    EXPECT_EQ (locks.load(), 0u);
}
} // namespace
} // namespace quillane::test
