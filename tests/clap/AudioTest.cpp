/*
 * Drives the plug-in through its CLAP process call and checks the audio that comes back. Tests on
 * the fixture activate its instance, set parameters, feed seeded noise and compare the result with
 * a copy taken beforehand, with an exact expectation where the signal must pass unchanged. Others
 * cover odd block shapes, the constant mask of the outputs, memory use on activation and extreme
 * sample rates. Where two runs must agree, a second instance with its own host gets the same
 * events and samples in the same order, since the output may depend on all that came before.
 */
#include "tests/clap/QuillaneFixture.h"

#include "tests/host/CountingAllocator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace quillane::test
{
namespace
{
// Samples are drawn channel by channel from one generator, so two buffers match for the same seed
// only if they have the same frame count too. With another length the second channel would start
// at a different draw.
void fillNoise (ChannelBuffers& audio, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> sample (-0.5f, 0.5f);
    for (std::uint32_t channel = 0; channel < audio.channelCount(); ++channel)
        for (std::uint32_t i = 0; i < audio.frameCount(); ++i)
            audio.channel (channel)[i] = sample (random);
}

// Copies the channel's full length, even if fewer frames were processed. The braces pick the
// vector's iterator-pair constructor, since pointers do not convert to float.
std::vector<float> copyOf (const ChannelBuffers& audio, std::uint32_t channel)
{
    return { audio.channel (channel), audio.channel (channel) + audio.frameCount() };
}

using Audio = QuillaneTest;

TEST_F (Audio, GlobalEnableOffIsABitExactBypass)
{
    // The band count and chorus depth are set before the switch goes off, so the bypass is tested
    // with settings other than the defaults in place.
    activate();
    setParameter ("global_band_count", 1.0);
    setParameter ("band_2_chorus_depth", 1.0);
    setParameter ("global_enable", 0.0);

    ChannelBuffers audio (2, 512);
    fillNoise (audio, 1);
    // Taken before processing, which overwrites its own input here. The comparison below is exact
    // float equality without tolerance.
    const auto left = copyOf (audio, 0), right = copyOf (audio, 1);
    processInPlace (audio, 512);
    EXPECT_EQ (copyOf (audio, 0), left);
    EXPECT_EQ (copyOf (audio, 1), right);
}

TEST_F (Audio, OutOfPlaceProcessingCopiesTheInput)
{
    activate();
    setParameter ("global_enable", 0.0);
    // The output starts at 9, far outside the noise range of -0.5 to 0.5, so a sample that process
    // leaves unwritten cannot pass for a copied one.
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
    // 20 blocks of 512 are 10240 samples, about 213 ms at 48 kHz.
    for (int block = 0; block < 20; ++block) // well past the mixer's ramp
    {
        fillNoise (audio, 3);
        processInPlace (audio, 512);
    }
    // A new seed makes this block differ from the ones before it, so wet signal left over from
    // earlier blocks would show as a difference from the input.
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
        // Cleared again for each block, because the previous output lies in the same buffer.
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
    // Both ends are included, so an empty block and a full one of 256 frames can each come up.
    std::uniform_int_distribution<std::uint32_t> frames (0, 256);

    ChannelBuffers stereo (2, 256);
    for (int block = 0; block < 200; ++block)
    {
        fillNoise (stereo, (unsigned) block);
        // Only the first n frames are processed and checked; the noise beyond them is left out of
        // the test.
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
    // Just the third and fourth channels are saved, since the first two may be changed by the
    // processing.
    const auto third = copyOf (surround, 2), fourth = copyOf (surround, 3);
    ASSERT_EQ (plugin->process (surround.pointers(), surround.pointers(), 128), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ (copyOf (surround, 2), third);
    EXPECT_EQ (copyOf (surround, 3), fourth);
}

// A host that leaves the output's constant mask set from an earlier block,
// or sets it before the call, reads only the first sample of each channel
// whose bit is set: every way through process clears it, on every port.
TEST_F (Audio, NoOutputChannelIsEverClaimedConstant)
{
    activate (48000.0, 512);
    constexpr std::uint32_t frames = 64;
    ChannelBuffers input (4, frames, 0.25f), output (4, frames);
    // The buffer struct takes a pointer to mutable channel pointers, so the pointers are copied
    // into vectors that the cases can hand out.
    std::vector<float*> inputChannels (input.pointers().begin(), input.pointers().end());
    std::vector<float*> outputChannels (output.pointers().begin(), output.pointers().end());
    // The channel count stays 2 while the second pointer is null.
    std::vector<float*> missingChannel { outputChannels[0], nullptr };
    // The blocks hold raw pointers to these lists, so they are declared outside the loop and
    // outlive each call.
    InputEventList noEvents, switchOff;
    switchOff.addParamValue (0, parameterId ("global_enable"), 0.0);
    OutputEventList out;

    struct Block
    {
        clap_audio_buffer_t input;
        std::array<clap_audio_buffer_t, 2> outputs;
        // Points at the input and outputs of the same Block. The cases therefore edit it through a
        // reference; a copied Block would still refer to the original's buffers.
        clap_process_t process;
    };
    struct Case
    {
        const char* what;
        std::function<void (Block&)> change;
    };
    // In order: the global switch stays off from its case on.
    const Case cases[] {
        { "stereo, out of place", [] (Block&) {} },
        { "stereo, in place", [&] (Block& b) { b.outputs[0].data32 = inputChannels.data(); } },
        { "mono", [] (Block& b) { b.input.channel_count = b.outputs[0].channel_count = 1; } },
        { "four channels", [] (Block& b) { b.input.channel_count = b.outputs[0].channel_count = 4; } },
        { "no frames", [] (Block& b) { b.process.frames_count = 0; } },
        { "no input port", [] (Block& b) { b.process.audio_inputs_count = 0; } },
        { "an input without 32-bit channels", [] (Block& b) { b.input.data32 = nullptr; } },
        { "an output without 32-bit channels", [] (Block& b) { b.outputs[0].data32 = nullptr; } },
        { "an output of no channels", [] (Block& b) { b.outputs[0].channel_count = 0; } },
        { "an output channel missing", [&] (Block& b) { b.outputs[0].data32 = missingChannel.data(); } },
        { "a second output port", [] (Block& b) { b.process.audio_outputs_count = 2; } },
        { "no event lists",
          [] (Block& b) {
              b.process.in_events = nullptr;
              b.process.out_events = nullptr;
          } },
        { "switched off by the global switch", [&] (Block& b) { b.process.in_events = switchOff.clapEvents(); } },
        { "bypassed by the global switch", [] (Block&) {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Block block {};
        // All 64 mask bits are set on the input as well, so a process that copied the input's mask
        // to the output would fail.
        block.input = { inputChannels.data(), nullptr, 2, 0, ~0ull };
        block.outputs[0] = { outputChannels.data(), nullptr, 2, 0, ~0ull };
        // The second port uses channels 2 and 3 of the output buffer, apart from those of the
        // first port.
        block.outputs[1] = { outputChannels.data() + 2, nullptr, 2, 0, ~0ull };
        // One port each way and no transport; a steady time of -1 means that the host has none.
        block.process = {
            -1, frames, nullptr, &block.input, block.outputs.data(), 1, 1, noEvents.clapEvents(), out.clapEvents()
        };
        // Applied last, so that each case departs from the out-of-place stereo block set up above.
        c.change (block);

        EXPECT_EQ (plugin->process (block.process), CLAP_PROCESS_CONTINUE);
        // A port the host did not pass is not the plug-in's to write.
        for (std::uint32_t port = 0; port < block.outputs.size(); ++port)
            EXPECT_EQ (block.outputs[port].constant_mask, port < block.process.audio_outputs_count ? 0u : ~0ull)
                << "port " << port;
    }
    // Confirms that the event was taken. Otherwise the last two cases would have run the ordinary
    // path and proved nothing about the bypass.
    EXPECT_DOUBLE_EQ (parameterValue ("global_enable"), 0.0) << "the last cases ran bypassed";
}

TEST_F (Audio, BlocksLongerThanPreparedAreProcessedInChunks)
{
    activate (48000.0, 64);
    // 1000 is 15 * 64 + 40, so the length is not a multiple of the prepared maximum and leaves a
    // shorter remainder.
    ChannelBuffers audio (2, 1000);
    fillNoise (audio, 8);
    processInPlace (audio, 1000);
    // The input stays within 0.5, so a bound of 4 leaves room for gain and still catches output
    // that runs away.
    for (std::uint32_t i = 0; i < 1000; ++i)
        ASSERT_TRUE (std::isfinite (audio.channel (0)[i]) && std::abs (audio.channel (0)[i]) < 4.0f);
}

/** The bytes one activation of a fresh instance asks for. */
std::size_t bytesOfFirstActivation (double sampleRate, std::uint32_t maxFrames)
{
    TestHost freshHost;
    PluginInstance fresh (quillaneModule(), freshHost, pluginId);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a size does not allow.
    EXPECT_TRUE (fresh.valid());
    // Started after the module is loaded and the instance built, so their allocations are not
    // counted. The total is read before the instance is destroyed.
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
    // Five more seconds at 48 kHz are 240000 floats, or 960000 bytes. Without this check a counter
    // that saw nothing would satisfy the equalities below with 0 on both sides.
    ASSERT_GT (bytesOfFirstActivation (96000.0, 1 << 14), at48k + 5 * 48000 * sizeof (float));

    // 1 << 28 is 268435456 frames; a float buffer of that length would take 1 GiB for each
    // channel. Equality also catches a small dependence on the maximum.
    EXPECT_EQ (bytesOfFirstActivation (48000.0, 1u << 28), at48k);
    EXPECT_EQ (bytesOfFirstActivation (48000.0, std::numeric_limits<std::uint32_t>::max()), at48k);
}

TEST_F (Audio, AHugeBlockSoundsAsTheSameAudioInOrdinaryBlocks)
{
    // A fatal failure inside the helper leaves only the helper; the macro makes it end the test as
    // well.
    ASSERT_NO_FATAL_FAILURE (activate (48000.0, 1u << 28));
    TestHost twinHost;
    PluginInstance twin (quillaneModule(), twinHost, pluginId);
    ASSERT_TRUE (twin.valid());
    // The twin is prepared for 512 frames, the fixture's instance for 1 << 28, so a result that
    // depended on the maximum would differ.
    ASSERT_TRUE (twin.activate (48000.0, 1, 512));
    ASSERT_TRUE (twin.startProcessing());

    InputEventList settings;
    settings.addParamValue (0, parameterId ("global_band_count"), 1.0);
    for (int band = 0; band < 5; ++band)
        settings.addParamValue (0, parameterId ("band_" + std::to_string (band) + "_haas_length"), 0.5);
    // This first block carries the settings into both instances at frame 0 with equal noise, so
    // they enter the long run with the same history.
    ChannelBuffers first (2, 512), twinFirst (2, 512);
    fillNoise (first, 10);
    fillNoise (twinFirst, 10);
    processInPlace (first, 512, &settings);
    twin.process (twinFirst.pointers(), twinFirst.pointers(), 512, &settings);

    // 100000 is 195 * 512 + 160, so the twin's last block is a short one.
    constexpr std::uint32_t length = 100000;
    ChannelBuffers huge (2, length), inBlocks (2, length);
    fillNoise (huge, 11);
    fillNoise (inBlocks, 11);
    processInPlace (huge, length);
    for (std::uint32_t start = 0; start < length; start += 512)
    {
        // The u suffix matters: std::min needs both arguments to have the same type.
        const auto frames = std::min (512u, length - start);
        // Pointers into the one long buffer, so each block is processed where it lies and the
        // results need no joining.
        float* const block[] { inBlocks.channel (0) + start, inBlocks.channel (1) + start };
        ASSERT_EQ (twin.process (block, block, frames), CLAP_PROCESS_CONTINUE);
    }
    // Exact equality: the way a long block is divided may not change even the rounding of a
    // sample.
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
        // CLAP allows activation only while the plug-in is inactive, so each rate is closed before
        // the next one starts.
        plugin->deactivate();
    }
}
} // namespace
} // namespace quillane::test
