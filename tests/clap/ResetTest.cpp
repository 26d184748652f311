#include "tests/clap/QuillaneFixture.h"

#include <cmath>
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
        for (const char* key : { "enable", "chorus_enable", "mid_side_enable", "chorus_feedback", "chorus_depth",
                                 "haas_length" })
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
} // namespace
} // namespace quillane::test
