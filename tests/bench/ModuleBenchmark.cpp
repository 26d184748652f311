// Processing cost of the loaded module, driven as a host drives it: stereo
// blocks at 48 kHz, of 512 samples unless the argument says otherwise. "rtf"
// is the real-time factor, processing time over the duration of the audio
// processed. Then the cost of automation against the same settings held, and
// the cost of loading states through "clap.state": one the plug-in saved, the
// largest tree it keeps, and hostile states it refuses, among them blocks that
// declare their size.
#include "tests/host/ChannelBuffers.h"
#include "tests/host/ClapModule.h"
#include "tests/host/EventLists.h"
#include "tests/host/ParameterIds.h"
#include "tests/host/PluginInstance.h"
#include "tests/host/StateTexts.h"
#include "tests/host/TestHost.h"
#include "tests/support/TemporaryUserProfile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <string_view>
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

/** Which band parameters an automated instance gets a new value of in every
    block. */
enum class Automation
{
    feedback, // "chorus_feedback" alone
    everyContinuous // every band parameter that is not a switch or the type
};

/** One band parameter of the automation benchmark: its normalised value
    when held, and how far below it the automation moves it. */
struct AutomatedKey
{
    const char* key;
    double held, sweep;
};

/** Five bands, every stage on, chorus type "Arbeth" at nearly full depth,
    each mix below 1 (so that held and automated mixes both blend), and the
    normalised values the benchmark holds or moves. The crossovers keep
    their default order and spacing under the sweep. */
constexpr std::array<AutomatedKey, 12> automatedKeys { {
    { "chorus_feedback", 0.95, 0.05 },
    { "gain", 1.0, 0.05 },
    { "mix", 0.8, 0.05 },
    { "high_frequency", 0.0, 0.01 }, // held at the band's default, (band + 1) / 5
    { "mid_side_mix", 0.9, 0.05 },
    { "mid_side_pan", 0.3, 0.05 },
    { "mid_side_balance", 0.8, 0.05 },
    { "haas_length", 0.5, 0.05 },
    { "chorus_mix", 0.7, 0.05 },
    { "chorus_pre_delay", 0.9, 0.05 },
    { "chorus_frequency", 0.75, 0.05 },
    { "chorus_depth", 0.95, 0.05 },
} };

double heldValue (const AutomatedKey& key, int band)
{
    return std::string_view (key.key) == "high_frequency" ? (band + 1) / 5.0 : key.held;
}

std::vector<std::pair<std::string, double>> automationSettings()
{
    std::vector<std::pair<std::string, double>> settings { { "global_band_count", 1.0 } };
    for (int band = 0; band < 5; ++band)
    {
        const auto prefix = "band_" + std::to_string (band) + "_";
        for (const char* key : { "enable", "mid_side_enable", "chorus_enable" })
            settings.emplace_back (prefix + key, 1.0);
        settings.emplace_back (prefix + "chorus_type", 2.0 / 15.0); // "Arbeth"
        for (const auto& key : automatedKeys)
            settings.emplace_back (prefix + key.key, heldValue (key, band));
    }
    return settings;
}

/** The events of each block of one period of the automation: every value
    moves in every block, as a host's automation curve does. Built before
    the timing starts, since a list allocates as it is filled. */
std::vector<std::unique_ptr<InputEventList>> automationEvents (Automation automation)
{
    constexpr int period = 64;
    std::vector<std::unique_ptr<InputEventList>> lists;
    for (int block = 0; block < period; ++block)
    {
        auto events = std::make_unique<InputEventList>();
        const double position = 0.5 + 0.5 * std::sin (2.0 * std::numbers::pi * block / period);
        for (int band = 0; band < 5; ++band)
            for (const auto& key : automatedKeys)
            {
                if (automation == Automation::feedback && std::string_view (key.key) != "chorus_feedback")
                    continue;
                const auto identifier = "band_" + std::to_string (band) + "_" + key.key;
                events->addParamValue (0, parameterId (identifier), heldValue (key, band) - key.sweep * position);
            }
        lists.push_back (std::move (events));
    }
    return lists;
}

/** One instance of the automation benchmark in a host of its own,
    activated and given the settings. */
struct AutomationInstance
{
    AutomationInstance (double rate, std::uint32_t blockSize)
        : plugin (module(), host, "com.zorla-audio.quillane"), audio (2, blockSize)
    {
        ready = plugin.valid() && plugin.activate (rate, 1, blockSize) && plugin.startProcessing();
        InputEventList events;
        for (const auto& [identifier, value] : automationSettings())
            events.addParamValue (0, parameterId (identifier), value);
        if (! ready)
            return;
        plugin.process (audio.pointers(), audio.pointers(), blockSize, &events);
        // Past the ramps that the settings started, so the held instance
        // runs as held from the first timed block.
        for (double seconds = 0.0; seconds < 0.1; seconds += blockSize / rate)
            plugin.process (audio.pointers(), audio.pointers(), blockSize);
    }

    TestHost host;
    PluginInstance plugin;
    ChannelBuffers audio;
    bool ready = false;
};

/** Seconds taken by one block with the given events (none when held). One
    function per side, so that an instruction count (callgrind) tells the two
    sides' processing apart. */
template <bool automated>
[[gnu::noipa]] double processBlock (AutomationInstance& instance, const InputEventList* events)
{
    auto& audio = instance.audio;
    const auto start = std::chrono::steady_clock::now();
    instance.plugin.process (audio.pointers(), audio.pointers(), audio.frameCount(), events);
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

/** Seconds taken by `blocks` blocks of fresh noise, each with the next
    event list of the automation when automated. */
template <bool automated>
double processBlocks (AutomationInstance& instance, int blocks, std::mt19937& random,
                      const std::vector<std::unique_ptr<InputEventList>>& events, std::size_t& nextEvents)
{
    std::uniform_real_distribution<float> noise (-0.25f, 0.25f);
    auto& audio = instance.audio;
    double seconds = 0.0;
    for (int block = 0; block < blocks; ++block)
    {
        for (std::uint32_t channel = 0; channel < 2; ++channel)
            for (std::uint32_t i = 0; i < audio.frameCount(); ++i)
                audio.channel (channel)[i] = noise (random);
        const InputEventList* list = nullptr;
        if constexpr (automated)
        {
            list = events[nextEvents].get();
            nextEvents = (nextEvents + 1) % events.size();
        }
        seconds += processBlock<automated> (instance, list);
        benchmark::DoNotOptimize (audio.channel (0)[0]);
    }
    return seconds;
}

/** Arguments: the sample rate, the block size and the Automation. Two
    instances with the same settings, one held and one automated, take turns
    over 20 ms of audio each, so that both see the same machine; "rtf_held"
    and "rtf_automated" are their real-time factors, "ratio" the automated
    one's over the held one's. */
void moduleAutomatedAgainstHeld (benchmark::State& state)
{
    const auto rate = (double) state.range (0);
    const auto blockSize = (std::uint32_t) state.range (1);
    const auto automation = (Automation) state.range (2);
    state.SetLabel (automation == Automation::feedback ? "chorus feedback" : "every continuous band parameter");

    AutomationInstance held (rate, blockSize), automated (rate, blockSize);
    if (! held.ready || ! automated.ready)
    {
        state.SkipWithError ("the module could not be loaded and activated");
        return;
    }

    const auto events = automationEvents (automation);
    const auto blocks = std::max (1, (int) std::lround (0.02 * rate / blockSize));
    std::mt19937 heldNoise (1), automatedNoise (1);
    std::size_t nextEvents = 0;
    double heldSeconds = 0.0, automatedSeconds = 0.0;
    for (auto _ : state)
    {
        heldSeconds += processBlocks<false> (held, blocks, heldNoise, events, nextEvents);
        automatedSeconds += processBlocks<true> (automated, blocks, automatedNoise, events, nextEvents);
    }

    const auto audioSeconds = (double) state.iterations() * blocks * blockSize / rate;
    state.counters["rtf_held"] = heldSeconds / audioSeconds;
    state.counters["rtf_automated"] = automatedSeconds / audioSeconds;
    state.counters["ratio"] = automatedSeconds / heldSeconds;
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
BENCHMARK (moduleAutomatedAgainstHeld)
    ->Unit (benchmark::kMillisecond)
    ->ArgNames ({ "rate", "block", "automation" })
    ->ArgsProduct ({ { 48000, 192000 },
                     { 64, 16 },
                     { (int) Automation::feedback, (int) Automation::everyContinuous } });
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
