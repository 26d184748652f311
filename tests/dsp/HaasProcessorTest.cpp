/*
 * Tests a stage that delays the right channel by 1 + length * 0.015 * sampleRate samples and
 * leaves the left alone. Impulses show the delay and the shape of its cubic read, and noise shows
 * that the ring runs on across blocks of different sizes. The remaining tests cover use before
 * prepare, odd sample rates, non-finite input and lengths out of range. Length is a plain field
 * that can be set before or after prepare.
 */
#include "dsp/HaasProcessor.h"
#include "CubicTapWeights.h"
#include "StageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (HaasProcessor, DelaysTheRightChannelByOneSamplePlusLengthTimesFifteenMs)
{
    // At length 1 and 44100 Hz the delay is 1 + 0.015 * 44100 = 662.5 samples. The longest, 2881,
    // still fits with its taps in the 4096 samples processed.
    const struct
    {
        float length;
        double sampleRate;
        double delay; // in samples
    } cases[] = {
        { 0.0f, 44100.0, 1.0 },    { 0.0f, 192000.0, 1.0 },   { 1.0f, 48000.0, 721.0 },  { 0.5f, 48000.0, 361.0 },
        { 1.0f, 44100.0, 662.5 },  { 0.5f, 44100.0, 331.75 }, { 1.0f, 96000.0, 1441.0 }, { 1.0f, 192000.0, 2881.0 },
        { 1.0f, 22050.0, 331.75 }, { 0.2f, 22050.0, 67.15 },  { 1.0f, 8000.0, 121.0 },
    };

    for (const auto& c : cases)
    {
        HaasProcessor stage (0);
        stage.length = c.length;
        stage.prepare (stereoSpec (c.sampleRate, 4096));
        auto buffer = makeStereoImpulse (4096);
        stage.process (buffer);

        // The left channel is untouched; the right holds the impulse
        // response of the cubic read at the expected delay.
        EXPECT_EQ (samplesAbove (buffer, 0, 0.0f), std::vector<int> { 0 });
        const int i = static_cast<int> (c.delay);
        const auto w = cubicTapWeights (static_cast<float> (c.delay - i));
        for (int n = 0; n < buffer.getNumSamples(); ++n)
        {
            // The response starts one sample before the whole part of the delay. For 662.5, i is
            // 662 and taps 0 to 3 fall on samples 661 to 664. For a whole delay only tap 1 has
            // weight.
            const int tap = n - (i - 1);
            const float expected = tap >= 0 && tap < 4 ? w[static_cast<std::size_t> (tap)] : 0.0f;
            ASSERT_NEAR (buffer.getSample (1, n), expected, 2e-4f)
                << "length " << c.length << " rate " << c.sampleRate << " sample " << n;
        }
    }
}

TEST (HaasProcessor, HalfSampleDelayHasTheFourTapsOfTheCubic)
{
    HaasProcessor stage (2);
    stage.length = 1.0f;
    stage.prepare (stereoSpec (44100.0, 1024)); // 1 + 661.5 samples
    auto buffer = makeStereoImpulse (1024);
    stage.process (buffer);

    EXPECT_EQ (samplesAbove (buffer, 1, 1e-7f), (std::vector<int> { 661, 662, 663, 664 }));
    EXPECT_FLOAT_EQ (buffer.getSample (1, 661), -0.125f);
    EXPECT_FLOAT_EQ (buffer.getSample (1, 662), 0.625f);
    EXPECT_FLOAT_EQ (buffer.getSample (1, 663), 0.625f);
    EXPECT_FLOAT_EQ (buffer.getSample (1, 664), -0.125f);
}

TEST (HaasProcessor, DelayRunsOnAcrossBlocksWhateverTheirSizes)
{
    auto reference = makeStereoNoise (3000, 0.5f, 11);
    auto split = reference;
    HaasProcessor a (0), b (0);
    for (auto* stage : { &a, &b })
    {
        // The delay is about 267 samples, so the blocks of 300, 511 and 512 are longer than it and
        // must read samples written within the same block.
        stage->length = 0.37f;
        stage->prepare (stereoSpec (48000.0, 512));
    }
    processInBlocks (a, reference, { 512 });
    processInBlocks (b, split, { 1, 7, 0, 300, 64, 511 });

    for (int n = 0; n < reference.getNumSamples(); ++n)
        ASSERT_EQ (split.getSample (1, n), reference.getSample (1, n)) << n;
}

TEST (HaasProcessor, EverySampleIsTheLinesOwnReadAndWrite)
{
    // Noise through the stage and through a line read and written sample by
    // sample: the same at delays of one sample, of less than three, and
    // longer than the blocks, in blocks of every size, with a change of
    // length between blocks.
    const struct
    {
        // The second and third cases give delays of about 2.08 and 2.65 samples, where the nearest
        // tap is the newest sample in the line.
        float length;
        double sampleRate;
    } cases[] = { { 0.0f, 48000.0 },  { 0.0015f, 48000.0 }, { 0.0025f, 44100.0 },
                  { 0.37f, 48000.0 }, { 1.0f, 96000.0 },    { 0.8f, 22050.0 } };
    for (const auto& c : cases)
    {
        HaasProcessor stage (0);
        stage.length = c.length;
        stage.prepare (stereoSpec (c.sampleRate, 4096));
        CircularDelayLine line;
        // The line is sized for the full length and kept when the length is halved, so the audio
        // already in it carries over.
        line.resize (0.015 * c.sampleRate + 1.0);

        auto input = makeStereoNoise (20000, 0.5f, 13);
        auto output = input;
        const int blockSizes[] = { 4096, 1, 7, 300, 1000, 2, 64 };
        for (int start = 0, b = 0; start < input.getNumSamples(); ++b)
        {
            // The change falls after 4096 + 1 + 7 + 300 = 4404 samples. It happens once, because b
            // keeps counting while only the block sizes repeat.
            if (b == 4)
                stage.length = 0.5f * c.length;
            const int n = std::min (blockSizes[b % std::size (blockSizes)], input.getNumSamples() - start);
            // The block refers to the channels of output, so the stage writes straight into it
            // while input keeps the dry samples for the model line.
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, n);
            stage.process (block);
            const float x = stage.getDelaySamples();
            for (int k = start; k < start + n; ++k)
            {
                // Reading before writing makes a delay of 1 mean the previous sample. Swapping the
                // two would shorten the delay by one.
                const float expected = line.read (x);
                line.write (input.getSample (1, k));
                ASSERT_EQ (output.getSample (1, k), expected)
                    << "length " << c.length << " rate " << c.sampleRate << " sample " << k;
            }
            start += n;
        }
    }
}

// Full length has no effect until prepare supplies a sample rate, so the impulse comes out at
// sample 1.
TEST (HaasProcessor, BeforePrepareTheDelayIsOneSample)
{
    HaasProcessor stage (0);
    stage.length = 1.0f;
    auto buffer = makeStereoImpulse (8);
    stage.process (buffer);
    EXPECT_EQ (samplesAbove (buffer, 1, 0.0f), std::vector<int> { 1 });
}

TEST (HaasProcessor, PrepareClearsTheRingAndSurvivesEveryRate)
{
    HaasProcessor stage (0);
    stage.length = 1.0f;
    // Zero, negative and extreme rates must be survived as well: at 1e12 Hz, 15 ms would be 1.5e10
    // samples.
    for (const double rate : { 48000.0, 22050.0, 192000.0, 44100.0, 96000.0, 1.0, 0.0, -48000.0, 1e12 })
    {
        auto noise = makeStereoNoise (256, 0.5f, 5);
        stage.process (noise); // leaves audio in the ring

        stage.prepare (stereoSpec (rate, 4096));
        // The 4096 silent samples outlast the 2881 of delay at 192 kHz, so audio left in the ring
        // would come out and break the exact zero.
        auto silence = makeStereo (4096, [] (int, int) { return 0.0f; });
        stage.process (silence);
        EXPECT_EQ (peakLevel (silence), 0.0f) << rate;
    }
}

TEST (HaasProcessor, RecoversFromNonFiniteInput)
{
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        HaasProcessor stage (0);
        stage.length = 0.5f;
        stage.prepare (stereoSpec (48000.0, 256));
        // The delay is 361 samples, so the bad value at 200 would come out around samples 560 to
        // 563, in the second block of the loop below. That is why several blocks are checked and
        // not just the next one.
        auto poisoned = makeStereo (256, [&] (int, int n) { return n == 200 ? bad : 0.1f; });
        stage.process (poisoned);

        for (int block = 0; block < 8; ++block)
        {
            auto clean = makeStereoNoise (256, 0.5f, block);
            stage.process (clean);
            EXPECT_TRUE (allFinite (clean)) << bad << " block " << block;
        }
    }
}

TEST (HaasProcessor, LengthOutsideItsRangeIsClamped)
{
    HaasProcessor stage (0);
    stage.prepare (stereoSpec (48000.0));
    const struct
    {
        float length, delay;
    } cases[] = { { -2.0f, 1.0f }, { 5.0f, 721.0f }, { std::numeric_limits<float>::quiet_NaN(), 1.0f } };
    for (const auto& c : cases)
    {
        // The length changes without another prepare, and the delay must follow at once. NaN
        // counts as the shortest length, while 5 is held to 1, which gives 1 + 720 samples.
        stage.length = c.length;
        EXPECT_EQ (stage.getDelaySamples(), c.delay) << c.length;
    }
}
