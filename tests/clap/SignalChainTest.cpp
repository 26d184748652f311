// The signal chain through the loaded module: the band split and its
// reconstruction, the band shapes, the band switches, re-activation at every
// rate and the independence of the block split.
#include "tests/clap/QuillaneFixture.h"
#include "tests/dsp/FrequencyResponse.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace quillane::test
{
namespace
{
// Given to activate() as the largest block and used as the size of run()'s buffer, so no entry of
// a block split may be larger.
constexpr std::uint32_t maxBlock = 512;

struct Stereo
{
    explicit Stereo (std::size_t length = 0) : left (length), right (length) {}

    std::vector<float> left, right;
};

// The length must be at least 1, as the first sample is written.
Stereo impulse (std::size_t length)
{
    Stereo signal (length);
    signal.left[0] = signal.right[0] = 1.0f;
    return signal;
}

// The same seed gives the same signal again, so calls with equal arguments can be compared with
// each other.
Stereo noise (std::size_t length, unsigned seed = 1)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> sample (-0.5f, 0.5f);
    Stereo signal (length);
    for (std::size_t i = 0; i < length; ++i)
    {
        signal.left[i] = sample (random);
        signal.right[i] = sample (random);
    }
    return signal;
}

// NaN and infinity fail as well as samples at or above the bound; an empty signal passes.
bool finiteAndBelow (const Stereo& signal, float bound)
{
    for (const auto* channel : { &signal.left, &signal.right })
        for (auto sample : *channel)
            if (! std::isfinite (sample) || std::abs (sample) >= bound)
                return false;
    return true;
}

std::string bandId (int band, const char* key)
{
    return "band_" + std::to_string (band) + "_" + key;
}

/** The normalised value of a crossover frequency, and back. */
double normalisedFrequency (double hertz)
{
    // The root of the normalised value is the position on a logarithmic scale above 20 Hz. 20000
    // Hz gives 1, and 1020 Hz gives (6.908 / 9.902) squared, about 0.487. The input must be at
    // least 21 Hz, which gives 0: below that the logarithm is negative and squaring would hide its
    // sign.
    const auto x = std::log (hertz - 20.0) / std::log (19980.0);
    return x * x;
}

// The inverse of normalisedFrequency: 0 gives 21 Hz and 1 gives 20000 Hz.
double crossoverHertz (double normalised)
{
    return 20.0 + std::pow (19980.0, std::sqrt (normalised));
}

class SignalChain : public QuillaneTest
{
protected:
    // Counts 1 to 5 map to 0, 0.25, 0.5, 0.75 and 1.
    void setBandCount (int count) { setParameter ("global_band_count", (count - 1) / 4.0); }

    void setCrossover (int band, double hertz)
    {
        setParameter (bandId (band, "high_frequency"), normalisedFrequency (hertz));
    }

    // Read back from the plug-in, so that a test compares with the frequency in use instead of the
    // one it asked for.
    double crossover (int band) const { return crossoverHertz (parameterValue (bandId (band, "high_frequency"))); }

    void switchStagesOff()
    {
        for (int band = 0; band < 5; ++band)
        {
            setParameter (bandId (band, "chorus_enable"), 0.0);
            setParameter (bandId (band, "mid_side_enable"), 0.0);
        }
    }

    void switchEverythingOn()
    {
        setBandCount (5);
        for (int band = 0; band < 5; ++band)
        {
            setParameter (bandId (band, "chorus_enable"), 1.0);
            setParameter (bandId (band, "chorus_type"), 2.0 / 15.0);
            setParameter (bandId (band, "chorus_depth"), 1.0);
            setParameter (bandId (band, "chorus_feedback"), 1.0);
            setParameter (bandId (band, "mid_side_enable"), 1.0);
            setParameter (bandId (band, "mid_side_balance"), 0.8);
            setParameter (bandId (band, "haas_length"), 0.5);
        }
    }

    /** Runs the signal through in blocks whose sizes cycle through blockSizes. */
    Stereo run (const Stereo& input, const std::vector<std::uint32_t>& blockSizes = { maxBlock })
    {
        Stereo output (input.left.size());
        ChannelBuffers audio (2, maxBlock);
        std::size_t position = 0;
        for (std::size_t block = 0; position < input.left.size(); ++block)
        {
            // The last block is cut to what is left. With 4096 samples and the sizes 512, 1, 100
            // and 7, six cycles take 3720 samples and the next 512 becomes 376.
            const auto frames = (std::uint32_t) std::min<std::size_t> (blockSizes[block % blockSizes.size()],
                                                                       input.left.size() - position);
            std::copy_n (input.left.begin() + (std::ptrdiff_t) position, frames, audio.channel (0));
            std::copy_n (input.right.begin() + (std::ptrdiff_t) position, frames, audio.channel (1));
            processInPlace (audio, frames);
            std::copy_n (audio.channel (0), frames, output.left.begin() + (std::ptrdiff_t) position);
            std::copy_n (audio.channel (1), frames, output.right.begin() + (std::ptrdiff_t) position);
            position += frames;
        }
        return output;
    }

    /** Silence until the parameter changes and the mixers' ramps have settled. */
    void settle() { run (Stereo (9600)); }
};

TEST_F (SignalChain, FiveBandsWithTheStagesOffSumFlatAndOneBandIsBitExact)
{
    activate (48000.0, maxBlock);
    setBandCount (5);
    switchStagesOff();
    settle();

    // An impulse through the settled chain gives its impulse response, from which the gain at each
    // frequency is computed.
    const auto response = run (impulse (16384));
    for (auto f : logSpacedFrequencies (20.0, 20000.0, 41))
    {
        EXPECT_NEAR (magnitudeDb (response.left, f, 48000.0), 0.0, 0.01) << f << " Hz";
        EXPECT_NEAR (magnitudeDb (response.right, f, 48000.0), 0.0, 0.01) << f << " Hz";
    }

    // With one band there is no crossover to pass, so the output must equal the input exactly,
    // also with uneven block sizes.
    setBandCount (1);
    settle();
    const auto input = noise (4096);
    const auto output = run (input, { 512, 1, 100, 7 });
    EXPECT_EQ (output.left, input.left);
    EXPECT_EQ (output.right, input.right);
}

TEST_F (SignalChain, ABandAloneIsSixDecibelsDownAtItsCrossoverAndFallsAt24DecibelsAnOctave)
{
    activate (48000.0, maxBlock);
    setBandCount (2);
    setCrossover (0, 300.0);
    switchStagesOff();
    // Muting the upper band leaves only the low-pass side of the crossover in the output.
    setParameter (bandId (1, "mute"), 1.0);
    settle();
    const auto fc = crossover (0);
    ASSERT_NEAR (fc, 300.0, 1.0);

    const auto response = run (impulse (16384)).left;
    // Half the amplitude is 20 log10(0.5) = -6.0206 dB, so the two sides of the split add up to
    // full level at the crossover.
    EXPECT_NEAR (magnitudeDb (response, fc, 48000.0), -6.0206, 0.01);
    for (auto f : logSpacedFrequencies (20.0, 20000.0, 41))
    {
        // Points more than 40 dB down are left out, since a tiny absolute error there is already a
        // large one in decibels.
        const auto expected = gainToDb (linkwitzRileyLowGain (f, fc, 48000.0));
        if (expected > -40.0)
        {
            EXPECT_NEAR (magnitudeDb (response, f, 48000.0), expected, 0.01) << f << " Hz";
        }
    }
    // From four to eight times the crossover is one octave, here about 1200 to 2400 Hz. An
    // analogue fourth-order slope falls from -48.2 to -72.2 dB there, which fits the tolerance of
    // 0.3 around 24.
    const auto slope = magnitudeDb (response, 4.0 * fc, 48000.0) - magnitudeDb (response, 8.0 * fc, 48000.0);
    EXPECT_NEAR (slope, 24.0, 0.3);
}

// One band, so that the band's split signal is the input itself; the
// mid/side stage at balance 0.5 multiplies the left channel by 10^0.15.
TEST_F (SignalChain, EnableIsTestedBeforeMuteAndMuteBeforeMix)
{
    struct Case
    {
        double enable, mute, mix, leftGain;
    };
    // About 1.4125, so a mix of 0.5 gives 0.5 + 0.5 * 1.4125 = 1.206. A disabled band passes its
    // input even when muted, and a muted band is silent even at mix 0, where the dry signal would
    // otherwise pass.
    const double g = std::pow (10.0, 0.15);
    const Case cases[] = {
        { 1, 0, 1, g },   { 0, 1, 1, 1 }, { 1, 1, 1, 0 }, { 1, 1, 0, 0 }, { 1, 0, 0, 1 }, { 1, 0, 0.5, 0.5 + 0.5 * g },
        { 0, 0, 0.5, 1 },
    };

    activate (48000.0, maxBlock);
    setBandCount (1);
    // With the chorus off, the mid/side stage alone changes the signal, and the expected gain is
    // exact.
    setParameter (bandId (0, "chorus_enable"), 0.0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "enable " << c.enable << ", mute " << c.mute << ", mix " << c.mix);
        setParameter (bandId (0, "enable"), c.enable);
        setParameter (bandId (0, "mute"), c.mute);
        setParameter (bandId (0, "mix"), c.mix);
        settle();

        const auto input = noise (1024);
        const auto output = run (input);
        for (std::size_t i = 0; i < input.left.size(); ++i)
            ASSERT_NEAR (output.left[i], c.leftGain * input.left[i], 2.0e-6) << "sample " << i;
    }
}

// Crossovers near 20 kHz lie above Nyquist at 22.05 kHz: they are held below
// it, so every stage stays finite and bounded through each re-activation.
TEST_F (SignalChain, ReactivationAtEveryRateStaysFiniteAndBounded)
{
    activate (48000.0, maxBlock);
    switchEverythingOn();
    // This gives 5000, 9900, 14800 and 19700 Hz; at 22050 Hz the upper two lie above the Nyquist
    // frequency of 11025 Hz.
    for (int band = 0; band < 4; ++band)
        setCrossover (band, 5000.0 + 4900.0 * band);

    // The lowest rate comes twice, the second time straight after the highest.
    for (const auto rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 22050.0 })
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz");
        // CLAP fixes the sample rate at activation, so a new rate needs processing stopped and the
        // plug-in deactivated first.
        plugin->stopProcessing();
        plugin->deactivate();
        activate (rate, maxBlock);
        EXPECT_TRUE (finiteAndBelow (run (noise ((std::size_t) rate / 2)), 16.0f));
    }
}

TEST_F (SignalChain, StaticParametersGiveTheSameOutputWhateverTheBlockSplit)
{
    const auto input = noise (24000, 7);
    std::vector<Stereo> outputs;
    for (const auto& split :
         { std::vector<std::uint32_t> { 512 }, std::vector<std::uint32_t> { 1, 17, 512, 300, 64, 3 } })
    {
        // A fresh instance in a fresh host for each split.
        plugin.reset();
        // The old instance is destroyed by now; it refers to the old host, which must outlive it.
        host = std::make_unique<TestHost>();
        plugin = std::make_unique<PluginInstance> (quillaneModule(), *host, pluginId);
        ASSERT_TRUE (plugin->valid()) << plugin->error();
        activate (48000.0, maxBlock);
        switchEverythingOn();
        // Settling uses full blocks in both runs, so the two differ only in how the noise is
        // split.
        settle();
        outputs.push_back (run (input, split));
    }
    EXPECT_EQ (outputs[0].left, outputs[1].left);
    EXPECT_EQ (outputs[0].right, outputs[1].right);
}
} // namespace
} // namespace quillane::test
