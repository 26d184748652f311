/*
 * Drives the chorus through parameter steps, type switches, uneven blocks and bad input, and
 * checks that its output stays finite and bounded and does not depend on how the audio is cut up.
 * One helper builds a configured chorus and another feeds it noise in place and hands back the
 * output peak. The chorus carries its state from one call to the next, so a test first fills it
 * with audio, then changes something and measures again. Levels are held to twice a measured peak,
 * about 6 dB, or to a fixed ceiling of 20.
 */
#include "StageTestSupport.h"
#include "dsp/ChorusProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The setters run before prepare, so a test starts with its parameters already in place. Pre-delay
// and frequency start at the same values in all tests.
ChorusProcessor makeChorus (int type, float feedback, float depth, double sampleRate = 48000.0)
{
    ChorusProcessor chorus (0);
    chorus.onFeedbackChanged (feedback);
    chorus.onDepthChanged (depth);
    chorus.onPreDelayChanged (0.5f);
    chorus.onFrequencyChanged (0.7f);
    chorus.onTypeChanged (static_cast<float> (type));
    chorus.prepare (stereoSpec (sampleRate));
    return chorus;
}

/** Peak output over `seconds` of noise at 48 kHz in 512-sample blocks. */
float runNoise (ChorusProcessor& chorus, double seconds, juce::int64 seed)
{
    auto noise = makeStereoNoise (static_cast<int> (seconds * 48000.0), 0.5f, seed);
    processInBlocks (chorus, noise, { 512 });
    // The buffer now holds the output, since processing works in place. A failed EXPECT does not
    // leave the function, so the peak is still returned.
    EXPECT_TRUE (allFinite (noise));
    return peakLevel (noise);
}
} // namespace

TEST (ChorusRobustness, LoweringTheFeedbackMakesNoBurst)
{
    // With the output scaled by 1 / feedback, lines full of audio written at
    // 0.95 would come out about 40 dB too loud after a step to 0.01.
    for (const int type : { 0, 1, 2, 3 })
    {
        // One second at 0.95 fills the lines before the reference peak is taken. The step down is
        // 0.95 / 0.01 = 95 times, or 39.6 dB, far beyond the factor of two allowed below.
        auto chorus = makeChorus (type, 0.95f, 0.6f);
        runNoise (chorus, 1.0, 1);
        const float before = runNoise (chorus, 0.5, 2);

        chorus.onFeedbackChanged (0.01f);
        const float after = runNoise (chorus, 0.5, 3);
        EXPECT_LT (after, 2.0f * before) << "type " << type;

        // The way back up meets lines filled at 0.01, and is still held to the peak first measured
        // at 0.95.
        chorus.onFeedbackChanged (0.95f);
        const float raised = runNoise (chorus, 0.5, 4);
        EXPECT_LT (raised, 2.0f * before) << "type " << type;
    }
}

TEST (ChorusRobustness, SwitchingTypesKeepsTheLevel)
{
    // The type without output scaling stores its lines at the input's level,
    // the others at the feedback's; a switch between them carries the lines
    // over at the level the new type expects.
    const std::pair<int, int> switches[] = { { 1, 0 }, { 1, 2 }, { 0, 1 }, { 3, 1 }, { 2, 3 }, { 0, 2 } };
    for (const auto& [from, to] : switches)
    {
        // At a feedback of 0.01 the scale 1 / feedback is 100, so a switch that kept the old level
        // would be off by 40 dB.
        auto chorus = makeChorus (from, 0.01f, 0.5f);
        const float before = runNoise (chorus, 1.0, 5);
        chorus.onTypeChanged (static_cast<float> (to));
        const float after = runNoise (chorus, 0.5, 6);

        // Two types may settle at different levels, so the limit uses the louder of the old type's
        // peak and that of a fresh chorus of the new type, fed the same seed.
        auto settled = makeChorus (to, 0.01f, 0.5f);
        const float steady = runNoise (settled, 1.0, 5);
        EXPECT_LT (after, 2.0f * std::max (before, steady)) << from << " -> " << to;
    }
}

TEST (ChorusRobustness, RandomParametersEveryBlockStayFiniteAndBounded)
{
    juce::Random random (42);
    for (const double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (const int type : { 0, 1, 2, 3 })
        {
            auto chorus = makeChorus (type, 0.95f, 1.0f, rate);
            float peak = 0.0f;
            for (int block = 0; block < 400; ++block)
            {
                // Feedback is drawn from 0.01 up to 0.95, which keeps 1 / feedback finite.
                chorus.onFeedbackChanged (0.01f + 0.94f * random.nextFloat());
                chorus.onDepthChanged (random.nextFloat());
                chorus.onPreDelayChanged (random.nextFloat());
                chorus.onFrequencyChanged (2.0f * random.nextFloat());
                // The type changes at blocks 49, 99 and so on, eight times in 400. The draw runs
                // from 0 to 15, so numbers above 3 reach the setter too.
                if (block % 50 == 49)
                    chorus.onTypeChanged (static_cast<float> (random.nextInt (16)));

                // Lengths run from 0 to 512, so empty blocks are included.
                auto noise = makeStereoNoise (random.nextInt (513), 0.5f, block);
                chorus.process (noise);
                ASSERT_TRUE (allFinite (noise)) << "rate " << rate << " type " << type << " block " << block;
                peak = std::max (peak, peakLevel (noise));
            }
            EXPECT_LT (peak, 20.0f) << "rate " << rate << " type " << type;
        }
    }
}

TEST (ChorusRobustness, OutputDoesNotDependOnTheBlockSplit)
{
    for (const int type : { 0, 1, 2, 3 })
    {
        auto whole = makeChorus (type, 0.9f, 1.0f);
        auto split = whole; // same LFOs and random state
        auto expected = makeStereoNoise (20000, 0.5f, 8);
        auto actual = expected;
        processInBlocks (whole, expected, { 512 });
        // These sizes add up to 1338 and include an empty block, single samples and lengths on
        // both sides of 256. The comparison is exact, so even a rounding difference between two
        // splits fails.
        processInBlocks (split, actual, { 1, 0, 3, 255, 256, 257, 64, 500, 2 });

        for (int channel = 0; channel < 2; ++channel)
            for (int n = 0; n < expected.getNumSamples(); ++n)
                ASSERT_EQ (actual.getSample (channel, n), expected.getSample (channel, n))
                    << "type " << type << " sample " << n;
    }
}

TEST (ChorusRobustness, RecoversFromNonFiniteAndHugeInput)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (const int type : { 0, 1, 2, 3 })
    {
        // The last two values are finite, but 1e30 overflows when squared and two of -3e38
        // overflow when added, so checking the input alone for infinities would not catch them.
        for (const float bad : { nan, inf, -inf, 1e30f, -3e38f })
        {
            auto chorus = makeChorus (type, 0.95f, 1.0f);
            runNoise (chorus, 0.2, 1);
            auto poisoned = makeStereo (512, [&] (int, int n) { return n % 7 == 3 ? bad : 0.2f; });
            chorus.process (poisoned);

            // One block may still carry what was poisoned; from then on the
            // output is clean.
            auto first = makeStereoNoise (512, 0.5f, 2);
            chorus.process (first);
            // The hundred blocks span 51200 samples, over a second at 48 kHz, so a bad value left
            // in a long delay has time to come out.
            for (int block = 0; block < 100; ++block)
            {
                auto clean = makeStereoNoise (512, 0.5f, block);
                chorus.process (clean);
                ASSERT_TRUE (allFinite (clean)) << "type " << type << " input " << bad << " block " << block;
                ASSERT_LT (peakLevel (clean), 20.0f) << "type " << type << " input " << bad << " block " << block;
            }
        }
    }
}

TEST (ChorusRobustness, FewerThanTwoChannelsPassUntouched)
{
    auto chorus = makeChorus (2, 0.5f, 1.0f);
    juce::AudioBuffer<float> mono (1, 256);
    for (int n = 0; n < 256; ++n)
        mono.setSample (0, n, 0.25f);
    chorus.process (mono);
    for (int n = 0; n < 256; ++n)
        ASSERT_EQ (mono.getSample (0, n), 0.25f);
}
