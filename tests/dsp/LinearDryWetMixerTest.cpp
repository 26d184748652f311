#include "dsp/LinearDryWetMixer.h"
#include "StageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
/** What happens before a block: a new mix, a reset, or a prepare at
    another rate (negative: none). */
struct Step
{
    int blockSize;
    float mix = -1.0f;
    bool reset = false;
    double prepareAt = -1.0;
};

/** A stand-in for a stage: the wet side differs from the dry in every sample. */
void makeWet (juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            samples[n] = 0.8f * std::sin (3.0f * samples[n]) - 0.1f * static_cast<float> (channel);
    }
}
} // namespace

// The same output as JUCE's mixer with the linear rule, sample for sample,
// through held mixes (0, 1 and between), jumps and ramps that start, end or
// change direction within a block, a new mix in every block, resets and
// prepares, in blocks of odd sizes up to the prepared one.
TEST (LinearDryWetMixer, MatchesJucesLinearMixerThroughRampsResetsAndPrepares)
{
    constexpr int maximumBlockSize = 512;
    std::vector<std::vector<Step>> scripts {
        { { 512 }, { 512, 0.5f }, { 512 }, { 512 }, { 100, 1.0f }, { 512 }, { 512 } },
        { { 37, 0.0f }, { 511 }, { 1, 0.3f }, { 512 }, { 2000 / 7, 0.9f }, { 13 }, { 512 }, { 512 }, { 64 } },
        { { 300, 0.25f }, { 300, 0.75f }, { 300, 0.5f, true }, { 300, 1.0f }, { 7, 0.0f }, { 512 }, { 512 } },
        { { 512, 0.6f }, { 100, 0.2f, false, 96000.0 }, { 512, 0.7f }, { 512 }, { 1, 1.0f }, { 1 }, { 512 } },
        { { 128, 0.4f, false, 44100.0 }, { 128, 1.0f }, { 128, 0.4f }, { 128, 0.0f }, { 512 }, { 512 } },
    };
    juce::Random random (4);
    auto& automated = scripts.emplace_back();
    for (int block = 0; block < 400; ++block)
        automated.push_back ({ 1 + random.nextInt (maximumBlockSize), random.nextFloat() });
    automated.insert (automated.end(), 12, { maximumBlockSize });

    for (std::size_t s = 0; s < scripts.size(); ++s)
    {
        juce::dsp::DryWetMixer<float> reference;
        LinearDryWetMixer mixer;
        const auto prepareBoth = [&] (double rate) {
            reference.prepare (stereoSpec (rate, maximumBlockSize));
            mixer.prepare (stereoSpec (rate, maximumBlockSize));
        };
        prepareBoth (48000.0);

        juce::int64 seed = 1;
        for (std::size_t b = 0; b < scripts[s].size(); ++b)
        {
            const auto& step = scripts[s][b];
            if (step.prepareAt > 0.0)
                prepareBoth (step.prepareAt);
            if (step.mix >= 0.0f)
            {
                reference.setWetMixProportion (step.mix);
                mixer.setWetMixProportion (step.mix);
            }
            if (step.reset)
            {
                reference.reset();
                mixer.reset();
            }

            auto expected = makeStereoNoise (step.blockSize, 0.5f, seed++);
            auto actual = expected;
            reference.pushDrySamples (juce::dsp::AudioBlock<float> (expected));
            makeWet (expected);
            reference.mixWetSamples (juce::dsp::AudioBlock<float> (expected));
            mixer.process (actual, makeWet);

            for (int channel = 0; channel < 2; ++channel)
                for (int n = 0; n < step.blockSize; ++n)
                    ASSERT_EQ (actual.getSample (channel, n), expected.getSample (channel, n))
                        << "script " << s << " block " << b << " channel " << channel << " sample " << n;
        }
    }
}

// A side whose gain holds at 0 is left out: a non-finite sample there does
// not reach the output; while the gains ramp, both sides count.
TEST (LinearDryWetMixer, ASideHeldAtZeroGainIsLeftOut)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float mix;
        bool nanDry, ramping, expectNaN;
    } cases[] = {
        { 1.0f, true, false, false }, { 0.0f, false, false, false }, { 0.5f, true, false, true },
        { 0.5f, false, false, true }, { 1.0f, true, true, true },
    };
    for (const auto& c : cases)
    {
        LinearDryWetMixer mixer;
        mixer.prepare (stereoSpec (48000.0));
        mixer.setWetMixProportion (c.ramping ? 0.5f : c.mix);
        mixer.reset();
        if (c.ramping)
            mixer.setWetMixProportion (c.mix);

        auto buffer = makeStereo (64, [&] (int, int n) { return n == 10 && c.nanDry ? nan : 0.25f; });
        mixer.process (buffer, [&] (juce::AudioBuffer<float>& wet) {
            for (int channel = 0; channel < 2; ++channel)
                for (int n = 0; n < wet.getNumSamples(); ++n)
                    wet.setSample (channel, n, n == 10 && ! c.nanDry ? nan : -0.5f);
        });
        EXPECT_EQ (std::isnan (buffer.getSample (0, 10)), c.expectNaN)
            << "mix " << c.mix << (c.nanDry ? " dry" : " wet") << (c.ramping ? " ramping" : "");
        if (! c.ramping)
        {
            EXPECT_EQ (buffer.getSample (1, 20), 0.25f * (1.0f - c.mix) - 0.5f * c.mix) << "mix " << c.mix;
        }
    }
}
