/*
 * Compares block-based Linkwitz-Riley split and allpass filters with JUCE's per-sample filter,
 * then checks cutoff clamping, cascades and recovery after non-finite samples. Noise is generated
 * as a StereoSignal, turned into a JUCE buffer by toBuffer and passed through the filters block by
 * block. Filter objects are kept between process calls, because the state they carry over is part
 * of what the comparisons cover. Where a split and an allpass filter share one buffer, the split
 * runs first, since the allpass filter then overwrites that buffer.
 */
#include "ProcessorHarness.h"

#include "dsp/LinkwitzRileyFilters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// The length comes from the left channel alone, so both channels must be equally long. The
// returned buffer owns its samples, which lets tests filter it in place or plant bad values in it.
juce::AudioBuffer<float> toBuffer (const StereoSignal& signal)
{
    juce::AudioBuffer<float> buffer (2, (int) signal.size());
    std::copy (signal.left.begin(), signal.left.end(), buffer.getWritePointer (0));
    std::copy (signal.right.begin(), signal.right.end(), buffer.getWritePointer (1));
    return buffer;
}

// One rate and cutoff pair for the comparison with JUCE. Cutoffs stay at or below 0.45 x the rate,
// so the clamp does not move them and both implementations work at the same frequency.
struct FilterCase
{
    double sampleRate;
    float cutoff;
};

class LinkwitzRileyFilterTest : public ::testing::TestWithParam<FilterCase>
{
};

// The block filters compute the structure of JUCE's per-sample filter with
// its products regrouped: against JUCE's filter in double precision they are
// as accurate as JUCE's own filter in single precision.
TEST_P (LinkwitzRileyFilterTest, MatchesJuceFilter)
{
    const auto [sampleRate, cutoff] = GetParam();
    constexpr int length = 8192;
    auto input = toBuffer (makeNoise (length));
    // The braces accept an int for the unsigned block size only because length is a compile-time
    // constant; a run-time int would be a narrowing error.
    const juce::dsp::ProcessSpec spec { sampleRate, length, 2 };

    // The double filters serve as the exact answer and the float ones as the yardstick for
    // rounding error. Split and allpass need separate objects, as each processSample call advances
    // the filter's state.
    juce::dsp::LinkwitzRileyFilter<double> reference, referenceAllpass;
    juce::dsp::LinkwitzRileyFilter<float> singleReference, singleReferenceAllpass;
    referenceAllpass.setType (juce::dsp::LinkwitzRileyFilterType::allpass);
    singleReferenceAllpass.setType (juce::dsp::LinkwitzRileyFilterType::allpass);
    reference.prepare (spec);
    referenceAllpass.prepare (spec);
    singleReference.prepare (spec);
    singleReferenceAllpass.prepare (spec);
    reference.setCutoffFrequency (cutoff);
    referenceAllpass.setCutoffFrequency (cutoff);
    singleReference.setCutoffFrequency (cutoff);
    singleReferenceAllpass.setCutoffFrequency (cutoff);

    LinkwitzRileySplitFilter split;
    split.prepare (sampleRate);
    split.setCutoffFrequency (cutoff);
    LinkwitzRileyAllpassFilter allpass;
    allpass.prepare (sampleRate);
    allpass.setCutoffFrequency (cutoff);

    juce::AudioBuffer<float> low (2, length), high (2, length), allpassed (2, length);
    // Several blocks, so that the state carried between blocks is checked
    // too, also through blocks of one and two samples.
    for (const auto& [start, count] : { std::pair { 0, 1 }, std::pair { 1, 2 }, std::pair { 3, 997 },
                                        std::pair { 1000, 1 }, std::pair { 1001, length - 1001 } })
    {
        // These buffers are views into the full-length ones, so no samples are copied and each
        // output lands at its final position. The five ranges tile the signal without gaps: the
        // block { 3, 997 } covers samples 3 to 999 and the next starts at 1000.
        const juce::AudioBuffer<float> in (input.getArrayOfWritePointers(), 2, start, count);
        juce::AudioBuffer<float> lowBlock (low.getArrayOfWritePointers(), 2, start, count);
        juce::AudioBuffer<float> highBlock (high.getArrayOfWritePointers(), 2, start, count);
        juce::AudioBuffer<float> allpassBlock (allpassed.getArrayOfWritePointers(), 2, start, count);
        split.process (in, lowBlock, highBlock);
        allpass.process (in, allpassBlock);
    }

    // Both are the largest deviation from the double-precision result, taken over both channels
    // and over the low, high and allpass outputs together.
    double error = 0, singleError = 0;
    for (int ch = 0; ch < 2; ++ch)
    {
        // Samples must be fed in order and exactly once, because the reference filters keep a
        // running state for each channel.
        for (int n = 0; n < length; ++n)
        {
            const auto x = input.getSample (ch, n);
            double expectedLow = 0, expectedHigh = 0;
            reference.processSample (ch, (double) x, expectedLow, expectedHigh);
            const auto expectedAllpass = referenceAllpass.processSample (ch, (double) x);
            float singleLow = 0, singleHigh = 0;
            singleReference.processSample (ch, x, singleLow, singleHigh);
            const auto singleAllpass = singleReferenceAllpass.processSample (ch, x);

            error = std::max ({ error, std::abs (low.getSample (ch, n) - expectedLow),
                                std::abs (high.getSample (ch, n) - expectedHigh),
                                std::abs (allpassed.getSample (ch, n) - expectedAllpass) });
            // Measured against the same expected values as the block filters, so the two errors
            // can be compared directly.
            singleError = std::max ({ singleError, std::abs (singleLow - expectedLow),
                                      std::abs (singleHigh - expectedHigh),
                                      std::abs (singleAllpass - expectedAllpass) });
        }
    }

    // The absolute limit still holds when JUCE's float filter is itself inaccurate: a singleError
    // of 5e-6 would allow 7.5e-6 below, but this line would fail.
    EXPECT_LT (error, 1.0e-6);
    EXPECT_LE (error, 1.5 * singleError) << "JUCE's single-precision filter is off by " << singleError;
}

// The values reach both ends of the range: 20 Hz at 192 kHz is about a ten-thousandth of the rate,
// while 19845 Hz is exactly 0.45 x 44100.
INSTANTIATE_TEST_SUITE_P (Cutoffs, LinkwitzRileyFilterTest,
                          ::testing::Values (FilterCase { 48000.0, 20.0f }, FilterCase { 48000.0, 120.0f },
                                             FilterCase { 44100.0, 2161.0f }, FilterCase { 192000.0, 20.0f },
                                             FilterCase { 96000.0, 19000.0f }, FilterCase { 44100.0, 19845.0f }));

// The cutoff asked for at a rate and the one the filter should report. At 8000 Hz the limit is
// 0.45 x 8000 = 3600, so a request for 7043 gives 3600; at 48000 Hz the limit is 21600 and 20000
// passes unchanged.
struct ClampCase
{
    double sampleRate;
    float requested;
    float inUse;
};

// A cutoff at or above Nyquist would make the filter unstable: it is held at
// 0.45 x the sample rate, from the requested value again at each new rate.
TEST (LinkwitzRileyFilter, CutoffIsClampedBelowNyquistAtEveryRate)
{
    const ClampCase cases[] = {
        { 22050.0, 20000.0f, 9922.5f }, { 44100.0, 20000.0f, 19845.0f }, { 48000.0, 20000.0f, 20000.0f },
        { 22050.0, 5000.0f, 5000.0f },  { 8000.0, 7043.0f, 3600.0f },
    };

    LinkwitzRileySplitFilter split;
    LinkwitzRileyAllpassFilter allpass;
    // Set before any prepare, so the first prepare, at 22050 Hz, meets a cutoff already above that
    // rate's Nyquist frequency of 11025 Hz.
    split.setCutoffFrequency (20000.0f);
    allpass.setCutoffFrequency (20000.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz, " << c.requested << " Hz requested");
        split.prepare (c.sampleRate);
        allpass.prepare (c.sampleRate);
        split.setCutoffFrequency (c.requested);
        allpass.setCutoffFrequency (c.requested);
        EXPECT_FLOAT_EQ (split.getCutoffFrequency(), c.inUse);
        EXPECT_FLOAT_EQ (allpass.getCutoffFrequency(), c.inUse);

        // Back to the widest rate and the clamp lifts again.
        split.prepare (192000.0);
        // The limit is now 86400 Hz, above every request in the table. Getting the request back
        // shows that the filter remembers it separately from the clamped value.
        EXPECT_FLOAT_EQ (split.getCutoffFrequency(), c.requested);
        // Returns to the rate under test, so the noise below runs with the clamp applied again.
        split.prepare (c.sampleRate);

        auto buffer = toBuffer (makeNoise (8192));
        juce::AudioBuffer<float> low (2, 8192), high (2, 8192);
        split.process (buffer, low, high);
        allpass.process (buffer, buffer);
        // The noise peaks at 0.5, so a bound of 4 leaves ample room for a stable filter's
        // overshoot, while growing oscillation would exceed it within 8192 samples.
        for (const auto* b : { &low, &high, &buffer })
            EXPECT_LT (b->getMagnitude (0, 8192), 4.0f);
    }
}

// The bad values come after a valid one, so the check shows that the last finite setting survives.
// Clamping infinity instead of ignoring it would report 21600 Hz.
TEST (LinkwitzRileyFilter, NonFiniteCutoffIsIgnored)
{
    LinkwitzRileySplitFilter split;
    split.prepare (48000.0);
    split.setCutoffFrequency (500.0f);
    split.setCutoffFrequency (std::numeric_limits<float>::quiet_NaN());
    split.setCutoffFrequency (std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ (split.getCutoffFrequency(), 500.0f);
}

// A cascade gives what its filters give one after the other, to the bit: for
// every length (the loops take up to three filters at once), in stereo and
// mono, over blocks of one sample and longer, with the state carried along.
TEST (LinkwitzRileyFilter, ACascadeEqualsItsFiltersOneAfterTheOther)
{
    // Seven cutoffs give cascades of one to seven filters, so groups of three are met with none,
    // one and two filters left over, for example 3 + 3 + 1.
    const float cutoffs[] = { 90.0f, 400.0f, 1200.0f, 3000.0f, 7000.0f, 12000.0f, 20000.0f };
    const int blockSizes[] = { 1, 2, 37, 512, 1, 300 };
    for (std::size_t count = 1; count <= std::size (cutoffs); ++count)
    {
        for (const int channels : { 2, 1 })
        {
            // Two sets with equal settings but separate state, since both paths process every
            // block.
            std::vector<LinkwitzRileyAllpassFilter> cascade (count), single (count);
            for (std::size_t f = 0; f < count; ++f)
                for (auto* filter : { &cascade[f], &single[f] })
                {
                    filter->prepare (48000.0);
                    filter->setCutoffFrequency (cutoffs[f]);
                }

            juce::int64 seed = 1;
            for (const int size : blockSizes)
            {
                auto noise = toBuffer (makeNoise ((std::size_t) size, 0.5f, seed++));
                // With one channel this view exposes only the left channel of the noise.
                const juce::AudioBuffer<float> input (noise.getArrayOfWritePointers(), channels, size);
                juce::AudioBuffer<float> together (channels, size), apart (channels, size);
                LinkwitzRileyAllpassFilter::processCascade (cascade.data(), count, input, together);
                // The first filter reads the untouched input and the others work in place on its
                // output. With a single filter the loop below does not run.
                single[0].process (input, apart);
                for (std::size_t f = 1; f < count; ++f)
                    single[f].process (apart, apart);

                for (int ch = 0; ch < channels; ++ch)
                    for (int n = 0; n < size; ++n)
                        ASSERT_EQ (together.getSample (ch, n), apart.getSample (ch, n))
                            << count << " filters, " << channels << " channels, block of " << size << ", sample " << n;
            }
        }
    }
}

// A non-finite input poisons the state for one block only: the filter clears
// it and the following blocks are clean again.
TEST (LinkwitzRileyFilter, RecoversFromNonFiniteState)
{
    LinkwitzRileySplitFilter split;
    LinkwitzRileyAllpassFilter allpass;
    split.prepare (48000.0);
    allpass.prepare (48000.0);

    auto poisoned = toBuffer (makeNoise (256));
    // The bad samples differ in kind and position between the channels, so each channel has to
    // recover from its own.
    poisoned.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    poisoned.setSample (1, 10, std::numeric_limits<float>::infinity());
    juce::AudioBuffer<float> low (2, 256), high (2, 256);
    split.process (poisoned, low, high);
    allpass.process (poisoned, poisoned);

    // Nothing is prepared or reset in between, so the recovery has to happen within process. The
    // output of the poisoned block itself is not checked.
    auto clean = toBuffer (makeNoise (256, 0.5f, 2));
    split.process (clean, low, high);
    allpass.process (clean, clean);
    for (const auto* b : { &low, &high, &clean })
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < 256; ++n)
                ASSERT_TRUE (std::isfinite (b->getSample (ch, n)));
}
} // namespace
