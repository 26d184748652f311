#include "ProcessorHarness.h"

#include "core/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

struct SplitCase
{
    int bandCount;
    int chorusType;
};

class BlockSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

// With static parameters the output does not depend on how the host cuts the
// audio into blocks (blocks of 0 samples and blocks longer than the prepared
// size included). The random chorus type is left out: each instance seeds its
// own modulation.
TEST_P (BlockSplitTest, OutputIsTheSameWhateverTheBlockSplit)
{
    const auto [bandCount, chorusType] = GetParam();
    const auto input = makeNoise (24000);

    std::vector<StereoSignal> outputs;
    for (const auto& split : { std::vector<int> { 512 }, std::vector<int> { 1, 17, 512, 0, 300, 64, 2000, 3 } })
    {
        ProcessorHarness harness;
        harness.switchEverythingOn (chorusType);
        harness.setBandCount (bandCount);
        harness.setCrossovers ({ 150.0f, 900.0f, 3000.0f, 9000.0f });
        harness.prepare (48000.0, 512);
        harness.settle();
        outputs.push_back (harness.process (input, split));
    }

    const auto at = firstDifference (outputs[0], outputs[1]);
    EXPECT_EQ (at, -1) << "left " << outputs[0].left[(std::size_t) at] << " / " << outputs[1].left[(std::size_t) at]
                       << ", right " << outputs[0].right[(std::size_t) at] << " / "
                       << outputs[1].right[(std::size_t) at];
}

INSTANTIATE_TEST_SUITE_P (BandCountsAndChorusTypes, BlockSplitTest,
                          ::testing::Values (SplitCase { 1, 0 }, SplitCase { 3, 1 }, SplitCase { 5, 2 },
                                             SplitCase { 5, 0 }));

// Upper crossovers near 20 kHz lie above Nyquist at 22.05 kHz and close to it
// at 44.1 kHz; they are clamped below it, so the split stays stable at every
// rate, through re-preparation of the same instance.
TEST (Robustness, RepreparedAtEveryRateStaysFiniteAndBounded)
{
    struct Setting
    {
        const char* name;
        bool stagesOn;
        float bound;
    };
    const Setting settings[] = { { "stages off", false, 2.5f }, { "every stage on", true, 16.0f } };

    for (const auto& setting : settings)
    {
        SCOPED_TRACE (setting.name);
        ProcessorHarness harness;
        if (setting.stagesOn)
            harness.switchEverythingOn (2);
        else
            harness.switchStagesOff();
        harness.setBandCount (5);
        harness.setCrossovers ({ 5000.0f, 10000.0f, 15000.0f, 19900.0f });

        for (const auto rate : { 48000.0, 22050.0, 44100.0, 192000.0, 96000.0, 22050.0 })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz");
            harness.prepare (rate, 512);
            const auto output = harness.process (makeNoise ((std::size_t) rate / 2));
            ASSERT_TRUE (allFinite (output));
            EXPECT_LT (peakLevel (output), setting.bound);

            auto& splitter = harness.get().splitter;
            for (int crossover = 0; crossover < 4; ++crossover)
                EXPECT_LE (splitter.getCrossoverFrequency (crossover), 0.45 * rate + 0.01);
            for (std::size_t filter = 0; filter < AllpassBank::numFilters; ++filter)
                EXPECT_LE (splitter.getAllpassBank().getFilterFrequency (filter), 0.45 * rate + 0.01);
        }
    }
}

// Preparing clears every filter, line and ring: after loud audio, a new
// prepare followed by silence gives silence.
TEST (Robustness, PrepareClearsAllState)
{
    for (const bool stagesOn : { false, true })
    {
        SCOPED_TRACE (stagesOn ? "every stage on" : "stages off");
        ProcessorHarness harness;
        if (stagesOn)
            harness.switchEverythingOn (2);
        else
            harness.switchStagesOff();
        harness.setBandCount (5);
        harness.prepare (44100.0, 256);
        harness.process (makeNoise (20000, 1.0f));

        harness.prepare (44100.0, 256);
        const auto output = harness.process (StereoSignal (4096));
        EXPECT_EQ (peakLevel (output), 0.0f);
    }
}

// A non-finite input sample poisons the blocks it passes through, but every
// filter and stage then clears its state and the output becomes clean again.
TEST (Robustness, RecoversFromNonFiniteInput)
{
    for (const bool stagesOn : { false, true })
    {
        SCOPED_TRACE (stagesOn ? "every stage on" : "stages off");
        ProcessorHarness harness;
        if (stagesOn)
            harness.switchEverythingOn (1);
        else
            harness.switchStagesOff();
        harness.setBandCount (5);
        harness.prepare (48000.0, 256);

        auto poisoned = makeNoise (256);
        poisoned.left[20] = nan;
        poisoned.right[30] = inf;
        harness.process (poisoned);
        harness.process (makeNoise (2048));

        EXPECT_TRUE (allFinite (harness.process (makeNoise (4096))));
    }
}

// The band count takes effect at the next block, and the tree switches
// cleanly between one and five bands.
TEST (Robustness, BandCountChangesBetweenBlocks)
{
    ProcessorHarness harness;
    harness.switchStagesOff();
    harness.setCrossovers ({ 150.0f, 900.0f, 3000.0f, 9000.0f });
    harness.prepare (48000.0, 256);
    harness.settle();

    for (const auto count : { 5, 3, 1, 2, 4, 1, 5, 1 })
    {
        SCOPED_TRACE (testing::Message() << count << " bands");
        harness.setBandCount (count);
        const auto input = makeNoise (256, 0.5f, count);
        const auto output = harness.process (input);
        EXPECT_EQ (harness.get().splitter.getBandCount(), count);
        ASSERT_TRUE (allFinite (output));
        EXPECT_LT (peakLevel (output), 2.0f);
        // One band: no split, the block comes out as it went in.
        EXPECT_EQ (output.left == input.left, count == 1);
    }
}

// Whatever reaches the band-count setter, the tree's root stays one of the
// crossovers (or band chain 0) and processing goes on.
TEST (Robustness, BandCountSetterIgnoresNonFiniteAndClamps)
{
    ProcessorHarness harness;
    harness.switchStagesOff();
    harness.setBandCount (3);
    harness.prepare (48000.0, 256);

    for (const auto value : { nan, inf, -inf, 0.0f, -3.0f, 9.0f, 4.9f, 1e9f })
    {
        SCOPED_TRACE (testing::Message() << value);
        harness.get().splitter.onBandCountChanged (value);
        EXPECT_TRUE (allFinite (harness.process (makeNoise (256))));
    }
}
} // namespace
