#include "ChorusOnBothSets.h"
#include "StageTestSupport.h"
#include "dsp/ChorusProcessor.h"
#include "dsp/FastMath.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
constexpr ChorusInstructionSet everySet[] = { ChorusInstructionSet::plain, ChorusInstructionSet::avx2 };

const char* nameOf (ChorusInstructionSet set)
{
    return set == ChorusInstructionSet::plain ? "plain" : "AVX2";
}
} // namespace

TEST (ChorusLanes, EveryInstructionSetGivesTheSameOutput)
{
    if (widestChorusInstructionSet() != ChorusInstructionSet::avx2)
        GTEST_SKIP() << "this processor has only the plain set";

    // The two sets are different code.
    const auto& plain = chorusLaneRoutines (ChorusInstructionSet::plain);
    const auto& wide = chorusLaneRoutines (ChorusInstructionSet::avx2);
    ASSERT_NE (plain.readVoices, wide.readVoices);
    ASSERT_NE (plain.sine, wide.sine);

    // Every type at the usual rates, with new settings at every block, blocks
    // of odd sizes and a type switch now and then; no pre-delay, so that the
    // random voices also reach delays below 2 samples.
    const int blockSizes[] = { 512, 1, 3, 255, 256, 257, 64, 500, 2, 97 };
    for (const int type : { 0, 1, 2, 3 })
    {
        for (const double rate : { 44100.0, 48000.0, 96000.0 })
        {
            ChorusOnBothSets chorus (type, 0.0f, rate);

            juce::Random random (static_cast<juce::int64> (type * 1000 + rate));
            for (int block = 0; block < 300; ++block)
            {
                const float feedback = 0.01f + 0.94f * random.nextFloat(), depth = random.nextFloat();
                const float preDelay = block % 3 == 0 ? 0.0f : random.nextFloat(),
                            frequency = 2.0f * random.nextFloat();
                chorus.set (feedback, depth, preDelay, frequency);
                if (block % 100 == 99)
                    chorus.setType ((type + block / 100) % 4);

                const auto size = blockSizes[block % std::size (blockSizes)];
                auto expected = makeStereoNoise (size, 0.5f, block);
                auto actual = expected;
                chorus.plain.process (expected);
                chorus.wide.process (actual);
                for (int channel = 0; channel < 2; ++channel)
                    for (int n = 0; n < size; ++n)
                        ASSERT_EQ (actual.getSample (channel, n), expected.getSample (channel, n))
                            << "type " << type << " rate " << rate << " block " << block << " sample " << n;
            }
        }
    }
}

TEST (ChorusLanes, VoiceReadsAreTheLinesOwnReadsAtEveryDelay)
{
    // Ten lines of noise, each with its write index elsewhere and a read gain
    // of its own, read by the lane routines at delays below zero, between 0
    // and 2 (where the taps are clamped to the newest samples), whole and
    // fractional, and long; eight rows of ten voices, each row one sample
    // later.
    constexpr std::size_t voices = ChorusVoiceLanes::voices, rows = 8, count = voices * rows;
    const float delays[] = { -5.5f, -1.0f, -0.25f, 0.0f,   0.5f,   1.0f,     1.5f, 1.999f,
                             2.0f,  2.5f,  3.25f,  17.75f, 100.3f, 290.875f, 4.0f, 1.25f };
    constexpr float feedback = 0.7f;

    constexpr std::array<float, voices> readGains { 1.0f, 0.01f, 95.0f, 1.0f, 0.3f, 2.5f, 1.0f, 0.0105f, 7.0f, 1.0f };

    std::array<CircularDelayLine, voices> lines;
    juce::Random random (5);
    ChorusVoiceLanes lanes;
    for (std::size_t v = 0; v < voices; ++v)
    {
        lines[v].resize (300.0);
        for (int n = 0; n < 700 + 37 * static_cast<int> (v); ++n)
            lines[v].write (random.nextFloat() - 0.5f);
    }
    for (std::size_t j = 0; j < ChorusVoiceLanes::entries; ++j)
    {
        auto& line = lines[j % voices];
        lanes.line[j] = line.data.data();
        lanes.mask[j] = static_cast<std::uint32_t> (line.mask);
        lanes.tapBase[j] = static_cast<std::uint32_t> (line.writeIndex + j / voices - 2);
        lanes.readGain[j] = readGains[j % voices];
    }
    lanes.feedback = feedback;

    std::array<float, count + laneSlack> x {}, inputs {}, reads {}, fed {};
    for (std::size_t e = 0; e < count; ++e)
    {
        x[e] = delays[e % std::size (delays)];
        inputs[e] = random.nextFloat() - 0.5f;
    }

    for (const auto set : everySet)
    {
        for (const bool shortDelays : { true, false })
        {
            // Without short delays, only delays of 2 samples or more.
            auto at = x;
            if (! shortDelays)
                for (std::size_t e = 0; e < count; ++e)
                    at[e] = std::max (at[e], 2.0f) + static_cast<float> (e % 3);

            EXPECT_TRUE (chorusLaneRoutines (set).readVoices (lanes, at.data(), inputs.data(), reads.data(), fed.data(),
                                                              0, count, shortDelays));
            for (std::size_t e = 0; e < count; ++e)
            {
                const auto& line = lines[e % voices];
                const float read = line.read (at[e], e / voices) * readGains[e % voices];
                ASSERT_EQ (reads[e], read) << nameOf (set) << " element " << e << " at " << at[e];
                ASSERT_EQ (fed[e], fastmath::tanh ((read + inputs[e]) * feedback)) << nameOf (set) << " element " << e;
            }
        }
    }
}
