#include "FrequencyResponse.h"
#include "ProcessorHarness.h"

#include "core/ParameterIds.h"

#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr std::size_t impulseLength = 16384;

struct ReconstructionCase
{
    int bandCount;
    std::array<float, 4> crossovers;
};

class ReconstructionTest : public ::testing::TestWithParam<ReconstructionCase>
{
};

// With every stage off the bands sum to an allpass: Linkwitz-Riley pairs
// whose phase differences the allpass bank evens out.
TEST_P (ReconstructionTest, SumOfBandsIsFlatFrom20HzTo20kHz)
{
    const auto& param = GetParam();
    ProcessorHarness harness;
    harness.setBandCount (param.bandCount);
    harness.setCrossovers (param.crossovers);
    harness.switchStagesOff();
    harness.prepare (sampleRate, 512);
    harness.settle();

    const auto response = harness.process (makeImpulse (impulseLength));

    auto frequencies = logSpacedFrequencies (20.0, 20000.0, 61);
    frequencies.insert (frequencies.end(), param.crossovers.begin(), param.crossovers.end());
    for (auto f : frequencies)
    {
        EXPECT_NEAR (magnitudeDb (response.left, f, sampleRate), 0.0, 0.01) << f << " Hz";
        EXPECT_NEAR (magnitudeDb (response.right, f, sampleRate), 0.0, 0.01) << f << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P (BandCountsAndCrossovers, ReconstructionTest,
                          ::testing::Values (ReconstructionCase { 2, { 1000.0f, 2000.0f, 4000.0f, 8000.0f } },
                                             ReconstructionCase { 3, { 150.0f, 3000.0f, 6000.0f, 12000.0f } },
                                             ReconstructionCase { 4, { 150.0f, 500.0f, 2000.0f, 8000.0f } },
                                             ReconstructionCase { 5, { 150.0f, 500.0f, 2000.0f, 8000.0f } },
                                             ReconstructionCase { 5, { 120.0f, 300.0f, 3000.0f, 19900.0f } },
                                             ReconstructionCase { 5, { 200.0f, 1000.0f, 5000.0f, 15000.0f } }));

// One band is not split at all: the block comes out exactly as it went in,
// whatever the block sizes.
TEST (Reconstruction, OneBandIsBitExact)
{
    ProcessorHarness harness;
    harness.setBandCount (1);
    harness.switchStagesOff();
    harness.prepare (sampleRate, 512);
    harness.settle();

    const auto input = makeNoise (20000);
    const auto output = harness.process (input, { 512, 1, 300, 77, 0, 1024 });
    EXPECT_EQ (output.left, input.left);
    EXPECT_EQ (output.right, input.right);
}

// The global mix blends the unsplit input with the chain's allpassed output,
// so a half mix notches out the crossover frequency, where the second-order
// allpass turns the phase by half a cycle, and leaves low frequencies whole.
TEST (Reconstruction, HalfGlobalMixNotchesAtTheCrossover)
{
    ProcessorHarness harness;
    harness.setBandCount (2);
    harness.setCrossovers ({ 1000.0f, 2000.0f, 4000.0f, 8000.0f });
    harness.switchStagesOff();
    harness.set (globalMixId, 0.5f);
    harness.prepare (sampleRate, 512);
    harness.settle();

    const auto response = harness.process (makeImpulse (impulseLength));
    EXPECT_LT (magnitudeDb (response.left, 1000.0, sampleRate), -60.0);
    EXPECT_NEAR (magnitudeDb (response.left, 20.0, sampleRate), 0.0, 0.01);
}
} // namespace
