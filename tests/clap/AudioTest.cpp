#include "tests/clap/QuillaneFixture.h"

#include "tests/host/CountingAllocator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace quillane::test
{
namespace
{
void fillNoise (ChannelBuffers& audio, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> sample (-0.5f, 0.5f);
    for (std::uint32_t channel = 0; channel < audio.channelCount(); ++channel)
        for (std::uint32_t i = 0; i < audio.frameCount(); ++i)
            audio.channel (channel)[i] = sample (random);
}

std::vector<float> copyOf (const ChannelBuffers& audio, std::uint32_t channel)
{
    return { audio.channel (channel), audio.channel (channel) + audio.frameCount() };
}

using Audio = QuillaneTest;

TEST_F (Audio, GlobalEnableOffIsABitExactBypass)
{
    activate();
    setParameter ("global_band_count", 1.0);
    setParameter ("band_2_chorus_depth", 1.0);
    setParameter ("global_enable", 0.0);

    ChannelBuffers audio (2, 512);
    fillNoise (audio, 1);
    const auto left = copyOf (audio, 0), right = copyOf (audio, 1);
    processInPlace (audio, 512);
    EXPECT_EQ (copyOf (audio, 0), left);
    EXPECT_EQ (copyOf (audio, 1), right);
}

TEST_F (Audio, OutOfPlaceProcessingCopiesTheInput)
{
    activate();
    setParameter ("global_enable", 0.0);
    ChannelBuffers input (2, 256), output (2, 256, 9.0f);
    fillNoise (input, 2);
    ASSERT_EQ (plugin->process (input.pointers(), output.pointers(), 256), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ (copyOf (output, 0), copyOf (input, 0));
    EXPECT_EQ (copyOf (output, 1), copyOf (input, 1));
}

TEST_F (Audio, MixZeroGivesTheDryInputOnceTheRampIsDone)
{
    activate (48000.0, 512);
    setParameter ("global_band_count", 1.0);
    setParameter ("band_0_chorus_depth", 1.0);
    setParameter ("global_mix", 0.0);

    ChannelBuffers audio (2, 512);
    for (int block = 0; block < 20; ++block) // well past the mixer's ramp
    {
        fillNoise (audio, 3);
        processInPlace (audio, 512);
    }
    fillNoise (audio, 4);
    const auto left = copyOf (audio, 0);
    processInPlace (audio, 512);
    for (std::uint32_t i = 0; i < 512; ++i)
        EXPECT_NEAR (audio.channel (0)[i], left[i], 1e-6f) << i;
}

TEST_F (Audio, SilenceInGivesSilenceOut)
{
    activate();
    ChannelBuffers audio (2, 512);
    for (int block = 0; block < 10; ++block)
    {
        audio.fill (0.0f);
        processInPlace (audio, 512);
        for (std::uint32_t channel = 0; channel < 2; ++channel)
            for (std::uint32_t i = 0; i < 512; ++i)
                ASSERT_EQ (audio.channel (channel)[i], 0.0f);
    }
}

TEST_F (Audio, RandomBlockSizesMonoAndExtraChannelsAreHandled)
{
    activate (44100.0, 256);
    std::mt19937 random (5);
    std::uniform_int_distribution<std::uint32_t> frames (0, 256);

    ChannelBuffers stereo (2, 256);
    for (int block = 0; block < 200; ++block)
    {
        fillNoise (stereo, (unsigned) block);
        const auto n = frames (random);
        processInPlace (stereo, n);
        for (std::uint32_t channel = 0; channel < 2; ++channel)
            for (std::uint32_t i = 0; i < n; ++i)
                ASSERT_TRUE (std::isfinite (stereo.channel (channel)[i]));
    }

    // A mono block passes unchanged.
    ChannelBuffers mono (1, 128);
    fillNoise (mono, 6);
    const auto monoBefore = copyOf (mono, 0);
    ASSERT_EQ (plugin->process (mono.pointers(), mono.pointers(), 128), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ (copyOf (mono, 0), monoBefore);

    // Channels past the first two pass untouched.
    ChannelBuffers surround (4, 128);
    fillNoise (surround, 7);
    const auto third = copyOf (surround, 2), fourth = copyOf (surround, 3);
    ASSERT_EQ (plugin->process (surround.pointers(), surround.pointers(), 128), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ (copyOf (surround, 2), third);
    EXPECT_EQ (copyOf (surround, 3), fourth);
}

TEST_F (Audio, BlocksLongerThanPreparedAreProcessedInChunks)
{
    activate (48000.0, 64);
    ChannelBuffers audio (2, 1000);
    fillNoise (audio, 8);
    processInPlace (audio, 1000);
    for (std::uint32_t i = 0; i < 1000; ++i)
        ASSERT_TRUE (std::isfinite (audio.channel (0)[i]) && std::abs (audio.channel (0)[i]) < 4.0f);
}

/** The bytes one activation of a fresh instance asks for. */
std::size_t bytesOfFirstActivation (double sampleRate, std::uint32_t maxFrames)
{
    TestHost freshHost;
    PluginInstance fresh (quillaneModule(), freshHost, pluginId);
    EXPECT_TRUE (fresh.valid());
    const ScopedAllocationCounter counter;
    EXPECT_TRUE (fresh.activate (sampleRate, 1, maxFrames));
    return counter.bytesAllocated();
}

TEST (AudioMemory, DoesNotFollowTheHostsMaximumBlockSize)
{
    if (! ScopedAllocationCounter::coversLoadedModules())
        GTEST_SKIP() << "this platform's counter cannot see the loaded module's allocations";

    // The counter sees what an activation allocates: the analyser keeps five
    // seconds of audio, twice as much at twice the rate.
    const auto at48k = bytesOfFirstActivation (48000.0, 1 << 14);
    ASSERT_GT (bytesOfFirstActivation (96000.0, 1 << 14), at48k + 5 * 48000 * sizeof (float));

    EXPECT_EQ (bytesOfFirstActivation (48000.0, 1u << 28), at48k);
    EXPECT_EQ (bytesOfFirstActivation (48000.0, std::numeric_limits<std::uint32_t>::max()), at48k);
}

TEST_F (Audio, AHugeBlockSoundsAsTheSameAudioInOrdinaryBlocks)
{
    ASSERT_NO_FATAL_FAILURE (activate (48000.0, 1u << 28));
    TestHost twinHost;
    PluginInstance twin (quillaneModule(), twinHost, pluginId);
    ASSERT_TRUE (twin.valid());
    ASSERT_TRUE (twin.activate (48000.0, 1, 512));
    ASSERT_TRUE (twin.startProcessing());

    InputEventList settings;
    settings.addParamValue (0, parameterId ("global_band_count"), 1.0);
    for (int band = 0; band < 5; ++band)
        settings.addParamValue (0, parameterId ("band_" + std::to_string (band) + "_haas_length"), 0.5);
    ChannelBuffers first (2, 512), twinFirst (2, 512);
    fillNoise (first, 10);
    fillNoise (twinFirst, 10);
    processInPlace (first, 512, &settings);
    twin.process (twinFirst.pointers(), twinFirst.pointers(), 512, &settings);

    constexpr std::uint32_t length = 100000;
    ChannelBuffers huge (2, length), inBlocks (2, length);
    fillNoise (huge, 11);
    fillNoise (inBlocks, 11);
    processInPlace (huge, length);
    for (std::uint32_t start = 0; start < length; start += 512)
    {
        const auto frames = std::min (512u, length - start);
        float* const block[] { inBlocks.channel (0) + start, inBlocks.channel (1) + start };
        ASSERT_EQ (twin.process (block, block, frames), CLAP_PROCESS_CONTINUE);
    }
    for (std::uint32_t channel = 0; channel < 2; ++channel)
        for (std::uint32_t i = 0; i < length; ++i)
            ASSERT_EQ (huge.channel (channel)[i], inBlocks.channel (channel)[i])
                << "channel " << channel << ", sample " << i;
}

TEST_F (Audio, AbsurdSampleRatesDoNotCrash)
{
    for (const double rate : { 1.0, 100.0, 8000.0, 384000.0, 1.0e7 })
    {
        SCOPED_TRACE (rate);
        ASSERT_TRUE (plugin->activate (rate, 1, 128));
        ChannelBuffers audio (2, 128);
        fillNoise (audio, 9);
        ASSERT_EQ (plugin->process (audio.pointers(), audio.pointers(), 128), CLAP_PROCESS_CONTINUE);
        for (std::uint32_t i = 0; i < 128; ++i)
            ASSERT_TRUE (std::isfinite (audio.channel (1)[i]));
        plugin->deactivate();
    }
}
} // namespace
} // namespace quillane::test
