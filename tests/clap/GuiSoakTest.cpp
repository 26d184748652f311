// The editor embedded and open for 30 s of wall-clock time while an audio
// thread processes a 256-sample block about every 5 ms, each with one
// parameter set to a random value, and the main thread serves the host's file
// descriptors, fires the plug-in's timers on every pass and runs its
// main-thread callbacks. Every Linux build runs it; CI runs it under
// ThreadSanitizer too, which fails it on any data race between the audio
// thread, the host's main thread and the editor. Outside AddressSanitizer,
// resident memory may grow by less than 16 MiB after the first 10 s.
#include "tests/clap/QuillaneFixture.h"
#include "tests/clap/WindowSession.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

namespace quillane::test
{
namespace
{
long residentKilobytes()
{
    std::ifstream status ("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key)
    {
        if (key == "VmRSS:")
        {
            status >> value;
            return value;
        }
        status.ignore (4096, '\n');
    }
    return 0;
}

using GuiSoak = QuillaneTest;

TEST_F (GuiSoak, EditorOpenWithAudioRunningForThirtySeconds)
{
    WindowSession session;
    if (! session.connected())
        GTEST_SKIP() << "no X display";

    activate (48000.0, 256);
    const auto* gui = plugin->gui();
    ASSERT_NE (gui, nullptr);
    ASSERT_TRUE (gui->create (plugin->plugin(), CLAP_WINDOW_API_X11, false));
    ASSERT_TRUE (gui->set_scale (plugin->plugin(), 1.0));
    const auto parent = session.createWindow (650, 550);
    ASSERT_TRUE (gui->set_parent (plugin->plugin(), &parent));
    ASSERT_TRUE (gui->show (plugin->plugin()));

    const auto infos = plugin->paramInfos();
    std::atomic<bool> running { true };
    std::thread audio ([&] {
        std::mt19937 random (3);
        std::uniform_real_distribution<double> value (0.0, 1.0);
        std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
        std::uniform_int_distribution<size_t> which (0, infos.size() - 1);
        ChannelBuffers buffers (2, 256);
        InputEventList events;
        OutputEventList out;
        while (running.load())
        {
            events.clear();
            events.addParamValue (0, infos[which (random)].id, value (random));
            for (std::uint32_t i = 0; i < 256; ++i)
                buffers.channel (0)[i] = buffers.channel (1)[i] = noise (random);
            plugin->process (buffers.pointers(), buffers.pointers(), 256, &events, &out);
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    });

    const auto start = std::chrono::steady_clock::now();
    long settledMemory = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds (30))
    {
        host->pumpFds (5);
        host->runTimers();
        host->pumpMainThread();
        if (settledMemory == 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds (10))
            settledMemory = residentKilobytes();
    }
    running = false;
    audio.join();

    // AddressSanitizer holds freed memory back in quarantine, so resident
    // memory grows there whatever the code does; its leak check covers it.
#if ! defined(__SANITIZE_ADDRESS__)
    const auto finalMemory = residentKilobytes();
    EXPECT_LT (finalMemory - settledMemory, 16 * 1024) << "resident memory grew from " << settledMemory << " kB to "
                                                       << finalMemory << " kB";
#else
    (void) settledMemory;
#endif
    gui->destroy (plugin->plugin());
}
} // namespace
} // namespace quillane::test
