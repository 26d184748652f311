// Processing cost of the loaded module, driven as a host drives it: stereo
// blocks at 48 kHz, of 512 samples unless the argument says otherwise. "rtf"
// is the real-time factor, processing time over the duration of the audio
// processed. Then the cost of loading states through "clap.state": one the
// plug-in saved, the largest tree it keeps, and hostile states it refuses,
// among them blocks that declare their size.
#include "tests/host/ChannelBuffers.h"
#include "tests/host/ClapModule.h"
#include "tests/host/EventLists.h"
#include "tests/host/ParameterIds.h"
#include "tests/host/PluginInstance.h"
#include "tests/host/StateTexts.h"
#include "tests/host/TestHost.h"
#include "tests/support/TemporaryUserProfile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace quillane::test;

constexpr double sampleRate = 48000.0;
constexpr std::uint32_t defaultBlockSize = 512;

const ClapModule& module()
{
    // The plug-in keeps its programs under the user's folders: give it its own.
    static const quillane::testsupport::TemporaryUserProfile profile;
    static const ClapModule loaded (QUILLANE_CLAP_PATH);
    return loaded;
}

/** Normalised values of every band parameter for the heaviest setting: five
    bands, every stage on, chorus type "Arbeth" at full depth. */
std::vector<std::pair<std::string, double>> worstCaseSettings()
{
    std::vector<std::pair<std::string, double>> settings { { "global_band_count", 1.0 } };
    for (int band = 0; band < 5; ++band)
    {
        const auto prefix = "band_" + std::to_string (band) + "_";
        for (const char* key : { "enable", "mid_side_enable", "chorus_enable" })
            settings.emplace_back (prefix + key, 1.0);
        settings.emplace_back (prefix + "mix", 1.0);
        settings.emplace_back (prefix + "chorus_type", 2.0 / 15.0); // "Arbeth"
        settings.emplace_back (prefix + "chorus_depth", 1.0);
        settings.emplace_back (prefix + "haas_length", 0.5);
        settings.emplace_back (prefix + "mid_side_balance", 0.8);
    }
    return settings;
}

void processThroughModule (benchmark::State& state, const std::vector<std::pair<std::string, double>>& settings,
                           std::uint32_t blockSize = defaultBlockSize)
{
    TestHost host;
    PluginInstance plugin (module(), host, "com.zorla-audio.quillane");
    if (! plugin.valid() || ! plugin.activate (sampleRate, 1, blockSize) || ! plugin.startProcessing())
    {
        state.SkipWithError ("the module could not be loaded and activated");
        return;
    }

    ChannelBuffers audio (2, blockSize);
    std::mt19937 random (1);
    std::uniform_real_distribution<float> noise (-0.25f, 0.25f);
    const auto refill = [&] {
        for (std::uint32_t channel = 0; channel < 2; ++channel)
            for (std::uint32_t i = 0; i < blockSize; ++i)
                audio.channel (channel)[i] = noise (random);
    };

    InputEventList events;
    for (const auto& [identifier, value] : settings)
        events.addParamValue (0, parameterId (identifier), value);
    refill();
    plugin.process (audio.pointers(), audio.pointers(), blockSize, &events);

    double seconds = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        refill();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        plugin.process (audio.pointers(), audio.pointers(), blockSize);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize (audio.channel (0)[0]);
    }

    const auto audioSeconds = (double) state.iterations() * blockSize / sampleRate;
    state.counters["rtf"] = seconds / audioSeconds;
}

void moduleDefaults (benchmark::State& state)
{
    processThroughModule (state, {});
}

/** Argument: the host's block size, which is also its maximum; blocks longer
    than the chain is prepared for are processed in pieces. */
void moduleWorstCase (benchmark::State& state)
{
    processThroughModule (state, worstCaseSettings(), (std::uint32_t) state.range (0));
}

void loadState (benchmark::State& state, const std::string& text)
{
    TestHost host;
    PluginInstance plugin (module(), host, "com.zorla-audio.quillane");
    if (! plugin.valid())
    {
        state.SkipWithError ("the module could not be loaded");
        return;
    }

    const std::vector<std::uint8_t> bytes (text.begin(), text.end());
    for (auto _ : state)
        benchmark::DoNotOptimize (plugin.loadState (bytes));
    state.SetBytesProcessed ((std::int64_t) (state.iterations() * bytes.size()));
}

void savedState (benchmark::State& state)
{
    TestHost host;
    PluginInstance plugin (module(), host, "com.zorla-audio.quillane");
    const auto saved = plugin.saveState().value_or (std::vector<std::uint8_t> {});
    loadState (state, std::string (saved.begin(), saved.end()));
}

void largestKeptTree (benchmark::State& state)
{
    // 1 MiB of property text, each character escaping to six: 6 MiB saved.
    loadState (state, stateWithTree ("<state a=\"" + repeated ("&quot;", 1024 * 1024) + "\"/>"));
}

void deeplyNested (benchmark::State& state)
{
    loadState (state, stateWithTree ("<state>" + repeated ("<a>", 40000) + repeated ("</a>", 40000) + "</state>"));
}

void eightMegabytesOfProperties (benchmark::State& state)
{
    std::string element = "<state";
    for (int i = 0; i < 750000; ++i)
        element += " a" + std::to_string (i) + "=\"\"";
    loadState (state, stateWithTree (element + "/>"));
}

/** Argument: the size a "base64:" attribute of the tree declares in a state
    of about 60 bytes. Larger than 786426 bytes, it is refused. */
void blockDeclaringItsSize (benchmark::State& state)
{
    loadState (state, "<state program=\"0\"><state base64:a=\"" + std::to_string (state.range (0)) + ".A\"/></state>");
}
} // namespace

BENCHMARK (moduleDefaults)->Unit (benchmark::kMicrosecond);
BENCHMARK (moduleWorstCase)->Unit (benchmark::kMicrosecond)->Arg (512)->Arg (8192);
BENCHMARK (savedState)->Unit (benchmark::kMicrosecond);
BENCHMARK (largestKeptTree)->Unit (benchmark::kMillisecond);
BENCHMARK (deeplyNested)->Unit (benchmark::kMillisecond);
BENCHMARK (eightMegabytesOfProperties)->Unit (benchmark::kMillisecond);
BENCHMARK (blockDeclaringItsSize)
    ->Unit (benchmark::kMillisecond)
    ->Arg (786426)
    ->Arg (786427)
    ->Arg (6200000)
    ->Arg (2000000000);

BENCHMARK_MAIN();
