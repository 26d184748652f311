// Two soaks under a real window system. The first keeps the editor embedded
// and open for 30 s of wall-clock time while an audio thread processes a
// 256-sample block about every 5 ms, each with one parameter set to a random
// value, and the main thread serves the host's file descriptors, fires the
// plug-in's timers on every pass and runs its main-thread callbacks; outside
// AddressSanitizer, resident memory may grow by less than 16 MiB after the
// first 10 s. The second opens and closes two instances' editors over and
// over while audio runs through both. Every Linux build runs them; CI runs
// them under ThreadSanitizer too, which fails them on any data race between
// the audio threads, the host's main thread, the editors and their shared
// analyser thread.
#include "tests/clap/QuillaneFixture.h"
#include "tests/clap/WindowSession.h"
#include "tests/support/DisplayRequirement.h"
#include "tests/support/ThreadNames.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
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
    QUILLANE_TEST_NEEDS_DISPLAY (session.connected());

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
    EXPECT_LT (finalMemory - settledMemory, 16 * 1024)
        << "resident memory grew from " << settledMemory << " kB to " << finalMemory << " kB";
#else
    (void) settledMemory;
#endif
    gui->destroy (plugin->plugin());
}

/** One more plug-in instance with its own host, window and audio thread,
    which plays noise and moves a parameter now and then until it stops. Its
    window belongs to the test's session, which outlives it. */
class PlayingInstance
{
public:
    PlayingInstance (const ClapModule& module, WindowSession& session_, std::uint32_t seed)
        : session (session_), plugin (module, host, pluginId)
    {
        if (! plugin.valid() || ! plugin.activate (48000.0, 1, 256) || ! plugin.startProcessing())
            return;

        audio = std::thread ([this, seed] {
            std::mt19937 random (seed);
            std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
            std::uniform_real_distribution<double> value (0.0, 1.0);
            const auto count = parameterId ("global_band_count");
            ChannelBuffers buffers (2, 256);
            InputEventList events;
            OutputEventList out;
            for (int block = 0; running.load(); ++block)
            {
                events.clear();
                if (block % 50 == 0)
                    events.addParamValue (0, count, value (random));
                for (std::uint32_t i = 0; i < 256; ++i)
                    buffers.channel (0)[i] = buffers.channel (1)[i] = noise (random);
                plugin.process (buffers.pointers(), buffers.pointers(), 256, &events, &out);
                std::this_thread::sleep_for (std::chrono::milliseconds (5));
            }
        });
    }

    ~PlayingInstance()
    {
        running = false;
        if (audio.joinable())
            audio.join();
        close();
    }

    bool valid() const { return audio.joinable(); }

    void open()
    {
        const auto* gui = plugin.gui();
        ASSERT_TRUE (gui->create (plugin.plugin(), CLAP_WINDOW_API_X11, false));
        editorOpen = true;
        ASSERT_TRUE (gui->set_scale (plugin.plugin(), 1.0));
        if (! parent.has_value())
            parent = session.createWindow (650, 550);
        ASSERT_TRUE (gui->set_parent (plugin.plugin(), &*parent));
        ASSERT_TRUE (gui->show (plugin.plugin()));
    }

    void close()
    {
        if (editorOpen)
            plugin.gui()->destroy (plugin.plugin());
        editorOpen = false;
    }

    void pump()
    {
        host.pumpFds (1);
        host.runTimers();
        host.pumpMainThread();
    }

private:
    WindowSession& session;
    std::optional<clap_window_t> parent;
    TestHost host;
    PluginInstance plugin;
    std::atomic<bool> running { true };
    std::thread audio;
    bool editorOpen = false;
};

TEST (GuiSoakTwoInstances, EditorsOpenedAndClosedWhileAudioRunsThroughBoth)
{
    // The display is checked on the connection the windows then use, kept
    // for the whole test as a host keeps one: a probe's connection closed at
    // once could leave the X server without a client, and a server that
    // resets then drops the connections made during its reset, the windows'
    // own among them.
    WindowSession session;
    QUILLANE_TEST_NEEDS_DISPLAY (session.connected());
    ASSERT_TRUE (quillaneModule().loaded()) << quillaneModule().error();

    PlayingInstance first (quillaneModule(), session, 11), second (quillaneModule(), session, 12);
    ASSERT_TRUE (first.valid() && second.valid());

    const auto pumpFor = [&] (std::chrono::milliseconds duration) {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end)
        {
            first.pump();
            second.pump();
        }
    };

    // Each order of opening and closing, over and over: the analyser thread
    // is made by one editor and ended by the other's closing, or by its own.
    const auto start = std::chrono::steady_clock::now();
    for (int cycle = 0; std::chrono::steady_clock::now() - start < std::chrono::seconds (20); ++cycle)
    {
        auto& a = cycle % 2 == 0 ? first : second;
        auto& b = cycle % 2 == 0 ? second : first;
        a.open();
        pumpFor (std::chrono::milliseconds (150));
        b.open();
        pumpFor (std::chrono::milliseconds (150));
        (cycle % 3 == 0 ? b : a).close();
        pumpFor (std::chrono::milliseconds (100));
        (cycle % 3 == 0 ? a : b).close();
        EXPECT_EQ (testsupport::countThreadsNamed ("fft").value_or (0), 0) << "cycle " << cycle;
        if (HasFailure())
            break;
    }
}
} // namespace
} // namespace quillane::test
