#include "tests/clap/QuillaneFixture.h"

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

// Reset as a host uses it (after a seek, or before a render): every delay
// line, filter, mixer ramp and feedback path starts again from nothing.
namespace quillane::test
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr std::uint32_t blockSize = 512;

using Settings = std::vector<std::pair<std::string, double>>;

/** Five bands and every stage of every band on, with the longest memory the
    stages have: chorus feedback 0.95 and the Haas delay at its longest. */
Settings everyStageOn (int chorusType)
{
    Settings settings { { "global_band_count", 1.0 } };
    for (int band = 0; band < 5; ++band)
    {
        const auto prefix = "band_" + std::to_string (band) + "_";
        for (const char* key :
             { "enable", "chorus_enable", "mid_side_enable", "chorus_feedback", "chorus_depth", "haas_length" })
            settings.emplace_back (prefix + key, 1.0);
        settings.emplace_back (prefix + "chorus_type", chorusType / 15.0);
    }
    return settings;
}

void fillNoise (ChannelBuffers& audio, std::mt19937& random)
{
    std::uniform_real_distribution<float> sample (-0.5f, 0.5f);
    for (std::uint32_t channel = 0; channel < audio.channelCount(); ++channel)
        for (std::uint32_t i = 0; i < audio.frameCount(); ++i)
            audio.channel (channel)[i] = sample (random);
}

class Reset : public QuillaneTest
{
protected:
    void SetUp() override
    {
        QuillaneTest::SetUp();
        ASSERT_NO_FATAL_FAILURE (activate (sampleRate, blockSize));
    }

    static void apply (PluginInstance& instance, const Settings& settings)
    {
        InputEventList events;
        for (const auto& [identifier, value] : settings)
            events.addParamValue (0, parameterId (identifier), value);
        ChannelBuffers silence (2, blockSize);
        instance.process (silence.pointers(), silence.pointers(), blockSize, &events);
    }

    /** Runs noise through the plug-in for a while. */
    void playNoise (double seconds, unsigned seed)
    {
        std::mt19937 random (seed);
        ChannelBuffers audio (2, blockSize);
        for (int block = 0; block < (int) (seconds * sampleRate / blockSize); ++block)
        {
            fillNoise (audio, random);
            processInPlace (audio, blockSize);
        }
    }

    /** The largest magnitude of what comes out of that many seconds of silence. */
    float peakOfSilence (double seconds)
    {
        ChannelBuffers audio (2, blockSize);
        float peak = 0.0f;
        for (int block = 0; block < (int) (seconds * sampleRate / blockSize); ++block)
        {
            audio.fill (0.0f);
            processInPlace (audio, blockSize);
            for (std::uint32_t channel = 0; channel < 2; ++channel)
                for (std::uint32_t i = 0; i < blockSize; ++i)
                    peak = std::max (peak, std::abs (audio.channel (channel)[i]));
        }
        return peak;
    }
};

TEST_F (Reset, SilenceAfterResetIsSilenceWhateverTheStagesHeld)
{
    for (int chorusType = 0; chorusType < 4; ++chorusType)
    {
        SCOPED_TRACE ("chorus type " + std::to_string (chorusType));
        apply (*plugin, everyStageOn (chorusType));

        // Without a reset the feedback rings on: the probe sees the tail.
        playNoise (0.5, 1);
        ASSERT_GT (peakOfSilence (0.05), 0.01f);

        playNoise (1.0, 2);
        plugin->reset();
        EXPECT_EQ (peakOfSilence (1.0), 0.0f);
    }
}

TEST_F (Reset, AfterResetAnInstanceSoundsAsAFreshlyActivatedOne)
{
    // The chorus stays off: its LFOs run on from where they were, in a fresh
    // instance as after a reset. Mix and pan stay at their defaults, whose
    // ramps a fresh instance does not run either.
    Settings settings { { "global_band_count", 1.0 } };
    for (int band = 0; band < 5; ++band)
    {
        const auto prefix = "band_" + std::to_string (band) + "_";
        settings.emplace_back (prefix + "chorus_enable", 0.0);
        settings.emplace_back (prefix + "haas_length", 0.2 * band + 0.1);
        settings.emplace_back (prefix + "mid_side_balance", 0.8);
    }
    apply (*plugin, settings);
    playNoise (1.0, 3);
    plugin->reset();

    TestHost freshHost;
    PluginInstance fresh (quillaneModule(), freshHost, pluginId);
    ASSERT_TRUE (fresh.valid());
    ASSERT_TRUE (fresh.activate (sampleRate, 1, blockSize));
    ASSERT_TRUE (fresh.startProcessing());
    apply (fresh, settings);

    // Both also took one block of silence with the settings.
    apply (*plugin, {});
    std::mt19937 random (4);
    ChannelBuffers afterReset (2, blockSize), fromFresh (2, blockSize);
    for (int block = 0; block < 40; ++block)
    {
        fillNoise (afterReset, random);
        for (std::uint32_t channel = 0; channel < 2; ++channel)
            std::copy_n (afterReset.channel (channel), blockSize, fromFresh.channel (channel));
        processInPlace (afterReset, blockSize);
        fresh.process (fromFresh.pointers(), fromFresh.pointers(), blockSize);
        for (std::uint32_t channel = 0; channel < 2; ++channel)
            for (std::uint32_t i = 0; i < blockSize; ++i)
                ASSERT_EQ (afterReset.channel (channel)[i], fromFresh.channel (channel)[i])
                    << "block " << block << ", channel " << channel << ", sample " << i;
    }
}

/** Every band's chorus off but `band`'s: the other bands keep only the Haas
    delay, which a short silence empties. */
Settings chorusOnlyOn (int band)
{
    Settings settings;
    for (int other = 0; other < 5; ++other)
        if (other != band)
            settings.emplace_back ("band_" + std::to_string (other) + "_chorus_enable", 0.0);
    return settings;
}

Settings forEveryBand (const std::string& key, double value)
{
    Settings settings;
    for (int band = 0; band < 5; ++band)
        settings.emplace_back ("band_" + std::to_string (band) + "_" + key, value);
    return settings;
}

Settings joined (Settings first, const Settings& second)
{
    first.insert (first.end(), second.begin(), second.end());
    return first;
}

std::vector<std::uint8_t> soloState (int band)
{
    const auto text = "<state><param uid=\"global_band_solo\" val=\"" + std::to_string (band) + ".0\"/></state>";
    return { text.begin(), text.end() };
}

TEST_F (Reset, AStageSwitchedBackOnStartsClearedInsteadOfReplayingWhatItHeld)
{
    struct Case
    {
        const char* name;
        Settings setUp; // on top of every stage on
        std::function<void (PluginInstance&)> switchOff, switchOn;
    };
    const auto send = [this] (Settings settings) {
        return [this, settings] (PluginInstance& instance) { apply (instance, settings); };
    };
    const auto solo = [] (int band) {
        return [band] (PluginInstance& instance) { ASSERT_TRUE (instance.loadState (soloState (band))); };
    };
    const Case cases[] {
        { "global enable", {}, send ({ { "global_enable", 0.0 } }), send ({ { "global_enable", 1.0 } }) },
        { "a band's mute", chorusOnlyOn (2), send ({ { "band_2_mute", 1.0 } }), send ({ { "band_2_mute", 0.0 } }) },
        { "a band's enable", chorusOnlyOn (3), send ({ { "band_3_enable", 0.0 } }),
          send ({ { "band_3_enable", 1.0 } }) },
        { "a solo beyond the band count", { { "global_band_count", 0.75 } }, solo (4), solo (-1) },
        { "the band count",
          { { "band_0_chorus_enable", 0.0 } },
          send ({ { "global_band_count", 0.0 } }),
          send ({ { "global_band_count", 1.0 } }) },
        { "the chorus switch",
          {},
          send (forEveryBand ("chorus_enable", 0.0)),
          send (forEveryBand ("chorus_enable", 1.0)) },
        { "the mid/side switch, which also switches the Haas delay", forEveryBand ("chorus_enable", 0.0),
          send (forEveryBand ("mid_side_enable", 0.0)), send (forEveryBand ("mid_side_enable", 1.0)) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        plugin.reset();
        host.reset();
        SetUp();
        apply (*plugin, joined (everyStageOn (0), c.setUp));

        // What the stages hold shows in a short silence before the switch.
        playNoise (1.0, 5);
        ASSERT_GT (peakOfSilence (0.02), 0.01f);
        playNoise (0.2, 6);

        // The stages that keep running meanwhile (the crossovers, the other
        // bands) hold only the last traces of their filters' decay after it.
        c.switchOff (*plugin);
        peakOfSilence (1.0);
        c.switchOn (*plugin);
        EXPECT_LT (peakOfSilence (1.0), 1.0e-6f);
    }
}
} // namespace
} // namespace quillane::test
