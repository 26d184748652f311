#include "dsp/BalancedPanner.h"
#include "StageTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** What happens before a block: a new pan position, a reset, or a prepare at
    another rate. */
struct PanStep
{
    int blockSize;
    float pan = 2.0f; // outside -1..1: no new position
    bool reset = false;
    double prepareAt = -1.0; // negative: no prepare
};
} // namespace

// The gains that JUCE's balanced panner applies, sample for sample, through
// held positions, jumps and ramps that start, end or turn within a block,
// positions beyond either end, resets and prepares, in blocks of odd sizes.
TEST (BalancedPanner, GivesTheGainsOfJucesBalancedPanner)
{
    std::vector<PanStep> steps { { 512 }, { 300, -1.0f }, { 2000 }, { 1, 0.3f }, { 7 }, { 4096, 1.0f }, { 64, -0.2f } };
    juce::Random random (9);
    for (int block = 0; block < 300; ++block) // a new position in every block
        steps.push_back ({ 1 + random.nextInt (130), 2.0f * random.nextFloat() - 1.0f });
    steps.insert (steps.end(), { { 100, 0.9f, true },
                                 { 100, -5.0f, false, 96000.0 },
                                 { 5000 },
                                 { 33, 7.0f },
                                 { 33, -0.5f, false, 44100.0 },
                                 { 1, 0.5f },
                                 { 3000 } });

    juce::dsp::Panner<float> reference;
    reference.setRule (juce::dsp::Panner<float>::Rule::balanced);
    BalancedPanner panner;
    const auto prepareBoth = [&] (double rate) {
        reference.prepare (stereoSpec (rate, 8192));
        panner.prepare (rate);
    };
    prepareBoth (48000.0);

    for (std::size_t s = 0; s < steps.size(); ++s)
    {
        const auto& step = steps[s];
        if (step.prepareAt > 0.0)
            prepareBoth (step.prepareAt);
        if (step.pan <= 1.0f)
        {
            reference.setPan (juce::jlimit (-1.0f, 1.0f, step.pan));
            panner.setPan (step.pan);
        }
        if (step.reset)
        {
            reference.reset();
            panner.reset();
        }

        auto expected = makeStereoNoise (step.blockSize, 0.5f, static_cast<juce::int64> (s));
        auto actual = expected;
        juce::dsp::AudioBlock<float> block (expected);
        reference.process (juce::dsp::ProcessContextReplacing<float> (block));

        const auto n = static_cast<std::size_t> (step.blockSize);
        std::vector<float> left (n), right (n);
        panner.fill (left.data(), right.data(), n);
        for (std::size_t k = 0; k < n; ++k)
        {
            const auto at = static_cast<int> (k);
            ASSERT_EQ (actual.getSample (0, at) * left[k], expected.getSample (0, at))
                << "step " << s << " sample " << k;
            ASSERT_EQ (actual.getSample (1, at) * right[k], expected.getSample (1, at))
                << "step " << s << " sample " << k;
        }
    }
}
