/*
 * Measures each band of the crossover split on its own and compares it with the theoretical
 * Linkwitz-Riley gains. An impulse goes through the processor with the other bands muted, and the
 * magnitude of what comes out is read at single frequencies. The expected gain of a band is the
 * product of the crossovers its signal passes through.
 */
#include "FrequencyResponse.h"
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;
// About 0.34 s at 48 kHz. The response of the lowest crossover, 120 Hz, has to die away within it,
// or the measured magnitude would be that of a cut-off tail.
constexpr std::size_t impulseLength = 16384;

/** The impulse response of one band of a split, the other bands muted. */
std::vector<float> soloedBandResponse (int bandCount, const std::array<float, 4>& crossovers, int band)
{
    ProcessorHarness harness;
    harness.setBandCount (bandCount);
    harness.setCrossovers (crossovers);
    harness.switchStagesOff();
    // Goes over all bands, including those beyond bandCount, so that only the wanted one is left
    // unmuted.
    for (int other = 0; other < numBands; ++other)
        harness.setBand (other, BandKey::mute, other == band ? 0.0f : 1.0f);
    harness.prepare (sampleRate, 512);
    // Settling comes before the impulse, so that the impulse meets steady settings.
    harness.settle();
    return harness.process (makeImpulse (impulseLength)).left;
}

/** Band j is the high output of crossover j - 1 taken from the low outputs of
    crossovers j .. N - 2; the allpasses change only the phase. */
double expectedBandGain (int bandCount, const std::array<float, 4>& crossovers, int band, double f)
{
    // With five bands split at 150, 500, 2000 and 8000 Hz, band 2 is the high side of 500 times
    // the low sides of 2000 and 8000. The top band has no low side and the lowest band no high
    // side.
    auto gain = band > 0 ? linkwitzRileyHighGain (f, crossovers[(std::size_t) band - 1], sampleRate) : 1.0;
    for (int k = band; k < bandCount - 1; ++k)
        gain *= linkwitzRileyLowGain (f, crossovers[(std::size_t) k], sampleRate);
    return gain;
}

struct ShapeCase
{
    int bandCount;
    // Only the first bandCount - 1 entries enter the expected gain.
    std::array<float, 4> crossovers;
};

class BandShapeTest : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P (BandShapeTest, EveryBandFollowsItsLinkwitzRileySlopes)
{
    const auto& [bandCount, crossovers] = GetParam();
    for (int band = 0; band < bandCount; ++band)
    {
        SCOPED_TRACE (testing::Message() << "band " << band);
        const auto response = soloedBandResponse (bandCount, crossovers, band);

        for (auto f : logSpacedFrequencies (20.0, 20000.0, 61))
        {
            const auto expected = gainToDb (expectedBandGain (bandCount, crossovers, band, f));
            // Far down a slope a tiny absolute error is a large one in decibels, so the 0.01 dB
            // tolerance is applied only above -40 dB.
            if (expected > -40.0)
            {
                EXPECT_NEAR (magnitudeDb (response, f, sampleRate), expected, 0.01) << f << " Hz";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Splits, BandShapeTest,
                          ::testing::Values (ShapeCase { 2, { 1000.0f, 2000.0f, 4000.0f, 8000.0f } },
                                             ShapeCase { 5, { 150.0f, 500.0f, 2000.0f, 8000.0f } },
                                             ShapeCase { 5, { 120.0f, 300.0f, 3000.0f, 19900.0f } }));

// Each side of a crossover is 6.02 dB down at the crossover frequency and
// falls by 24 dB per octave away from it.
TEST (BandShape, CrossoverPointAndSlope)
{
    constexpr float crossover = 300.0f;
    const std::array<float, 4> crossovers { crossover, 2000.0f, 4000.0f, 8000.0f };
    const auto low = soloedBandResponse (2, crossovers, 0);
    const auto high = soloedBandResponse (2, crossovers, 1);

    // -6.0206 dB is a gain of one half.
    EXPECT_NEAR (magnitudeDb (low, crossover, sampleRate), -6.0206, 0.01);
    EXPECT_NEAR (magnitudeDb (high, crossover, sampleRate), -6.0206, 0.01);

    // Measured over one octave well away from the crossover, 1200 to 2400 Hz here and 75 down to
    // 37.5 Hz for the high side. With a gain of 1 / (1 + r^4) at r times the crossover, r = 4
    // gives -48.2 dB and r = 8 gives -72.2 dB, about 24 dB apart.
    const auto lowSlope = magnitudeDb (low, 4.0 * crossover, sampleRate)
                          - magnitudeDb (low, 8.0 * crossover, sampleRate);
    const auto highSlope = magnitudeDb (high, crossover / 4.0, sampleRate)
                           - magnitudeDb (high, crossover / 8.0, sampleRate);
    EXPECT_NEAR (lowSlope, 24.0, 0.3);
    EXPECT_NEAR (highSlope, 24.0, 0.3);
}
} // namespace
