/*
 * Checks which of solo, enable, mute and mix wins when they disagree, by comparing the processor's
 * left output with a weighted sum of the band signals. Each table row gives the switches and the
 * weight expected for either band. The unweighted band signals come from separate runs with the
 * stages off and the other band muted, fed with the same noise. A second test runs a single chain
 * without the splitter, to see how it treats a band index at or above the band count.
 */
#include "ProcessorHarness.h"

#include "core/ParameterIds.h"
#include "dsp/BandChain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr std::size_t signalLength = 4096;

// What the band stages do here: the mid/side stage at balance 0.5 and the pan
// centred multiplies the left channel by 10^0.15 (the Haas delay acts on the
// right channel only, so the left channel shows the stages alone).
const float processedGain = std::pow (10.0f, 0.15f);

// The table fills these members by position, so their order matters: { false, true, 1 } is a
// disabled, muted band with full mix. An empty { } keeps the defaults, a band that is processed
// normally.
struct BandSwitches
{
    bool enabled = true;
    bool muted = false;
    float mix = 1.0f;
};

struct PrecedenceCase
{
    const char* name;
    int bandCount;
    int soloBand;
    std::array<BandSwitches, 2> bands;
    /** Each band's contribution as a multiple of its split signal. */
    std::array<double, 2> contributions;
};

// Computed at run time in the order of definition, so this has to stay below processedGain and
// above the table that uses it.
const double g = (double) processedGain;

// A soloBand of -1 means no solo. The rows show the order of the tests: solo silences the other
// band first, then a disabled band passes its split signal even when muted, then mute silences,
// and mix counts only for what remains. With g about 1.413, a mix of 0.5 weighs its band by 0.5 +
// 0.5 * 1.413, about 1.206.
const PrecedenceCase precedenceCases[] = {
    { "both bands processed", 2, -1, {}, { g, g } },
    { "solo on band 1", 2, 1, {}, { 0, g } },
    { "solo on a disabled band passes its split signal", 2, 1, { { {}, { false, false, 1 } } }, { 0, 1 } },
    { "solo on a muted band gives silence", 2, 1, { { {}, { true, true, 1 } } }, { 0, 0 } },
    { "solo beyond the band count silences everything", 2, 3, {}, { 0, 0 } },
    { "enable is tested before mute", 2, -1, { { { false, true, 1 }, {} } }, { 1, g } },
    { "solo 0 with band 0 disabled and muted", 2, 0, { { { false, true, 1 }, {} } }, { 1, 0 } },
    { "mute", 2, -1, { { { true, true, 1 }, {} } }, { 0, g } },
    { "mute is tested before mix", 2, -1, { { { true, true, 0 }, {} } }, { 0, g } },
    { "disabled band ignores its mix", 2, -1, { { { false, false, 0.5f }, {} } }, { 1, g } },
    { "mix 0 gives the split signal, mix 0.5 half of each",
      2,
      -1,
      { { { true, false, 0 }, { true, false, 0.5f } } },
      { 1, 0.5 + 0.5 * g } },
    { "one band: the whole block through band 0", 1, -1, {}, { g, 0 } },
    { "one band: a solo on band 1 silences it", 1, 1, {}, { 0, 0 } },
    { "one band: band 1's switches do not matter", 1, -1, { { {}, { false, true, 0 } } }, { g, 0 } },
};

/** Band count, solo and switches set, the mid/side stage on (the chorus off). */
void configure (ProcessorHarness& harness, int bandCount, int soloBand, const std::array<BandSwitches, 2>& bands)
{
    harness.setBandCount (bandCount);
    harness.setCrossovers ({ 1000.0f, 2000.0f, 4000.0f, 8000.0f });
    harness.set (globalBandSoloId, (float) soloBand);
    for (int band = 0; band < 2; ++band)
    {
        const auto& switches = bands[(std::size_t) band];
        harness.setBand (band, BandKey::enable, switches.enabled ? 1.0f : 0.0f);
        harness.setBand (band, BandKey::mute, switches.muted ? 1.0f : 0.0f);
        harness.setBand (band, BandKey::mix, switches.mix);
        harness.setBand (band, BandKey::chorusEnable, 0.0f);
        harness.setBand (band, BandKey::midSideEnable, 1.0f);
        harness.setBand (band, BandKey::midSideBalance, 0.5f);
        harness.setBand (band, BandKey::midSidePan, 0.5f);
        harness.setBand (band, BandKey::midSideMix, 1.0f);
        // A Haas length of 0 goes with the centred pan and 0.5 balance above; the expected gain
        // holds only for this combination.
        harness.setBand (band, BandKey::haasLength, 0.0f);
    }
}

std::vector<float> runLeft (int bandCount, int soloBand, const std::array<BandSwitches, 2>& bands, bool stagesOn)
{
    ProcessorHarness harness;
    configure (harness, bandCount, soloBand, bands);
    // This has to follow configure, which switches the mid/side stage on for both bands.
    if (! stagesOn)
        harness.switchStagesOff();
    harness.prepare (sampleRate, 512);
    harness.settle();
    return harness.process (makeNoise (signalLength)).left;
}

/** Band b's split signal (left channel): the other band muted, no stages. */
std::vector<float> splitSignal (int bandCount, int band)
{
    // A single band is not split, so its signal is the noise itself and band 1 adds nothing.
    if (bandCount == 1)
        return band == 0 ? makeNoise (signalLength).left : std::vector<float> (signalLength);

    std::array<BandSwitches, 2> bands;
    // Muting works here because the other band keeps its default enabled = true; a disabled band
    // would pass its signal despite the mute.
    bands[(std::size_t) (1 - band)].muted = true;
    return runLeft (bandCount, -1, bands, false);
}

TEST (SwitchPrecedence, TableOfCases)
{
    for (const auto& c : precedenceCases)
    {
        SCOPED_TRACE (c.name);
        const auto band0 = splitSignal (c.bandCount, 0);
        const auto band1 = splitSignal (c.bandCount, 1);
        const auto output = runLeft (c.bandCount, c.soloBand, c.bands, true);

        for (std::size_t n = 0; n < signalLength; ++n)
        {
            // For weights { 0, g } the output must be band 1's split signal times 1.413, with no
            // trace of band 0. This holds only if makeNoise returns the same samples in all three
            // runs.
            const auto expected = c.contributions[0] * band0[n] + c.contributions[1] * band1[n];
            ASSERT_NEAR (output[n], expected, 2.0e-6) << "sample " << n;
        }
    }
}

// The band count never reaches the chains' own switch through the splitter,
// which only runs the bands below the count; a chain on its own shows it.
TEST (SwitchPrecedence, BandAtOrAboveTheBandCountIsLeftUntouched)
{
    struct CountCase
    {
        int bandCount;
        bool processed;
    };
    // Bands count from 0, so band 3 is the fourth: a count of 3 leaves it out and a count of 4 is
    // the first to include it.
    const CountCase cases[] = { { 1, false }, { 3, false }, { 4, true }, { 5, true } };
    constexpr int band = 3;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "band count " << c.bandCount);
        ProcessorHarness harness;
        configure (harness, c.bandCount, -1, {});
        // configure sets up bands 0 and 1 only, so band 3 needs its stage switches set here.
        harness.setBand (band, BandKey::chorusEnable, 0.0f);
        harness.setBand (band, BandKey::midSideEnable, 1.0f);

        // The chain takes its parameter values through the harness's callback; the harness itself
        // is not prepared and processes no audio in this test.
        BandChain chain (band, harness.get().parameterCallback);
        chain.prepare ({ sampleRate, 512, 2 });

        const auto input = makeNoise (512);
        juce::AudioBuffer<float> buffer (2, 512);
        std::copy (input.left.begin(), input.left.end(), buffer.getWritePointer (0));
        std::copy (input.right.begin(), input.right.end(), buffer.getWritePointer (1));
        chain.process (buffer);

        const auto gain = c.processed ? processedGain : 1.0f;
        for (int n = 0; n < 512; ++n)
            ASSERT_NEAR (buffer.getSample (0, n), gain * input.left[(std::size_t) n], 1.0e-6) << "sample " << n;
    }
}
} // namespace
