#include "ChorusModel.h"
#include "ChorusOnBothSets.h"
#include "StageTestSupport.h"
#include "dsp/ChorusProcessor.h"
#include "dsp/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// The chorus under automation in every block against a model of its lines as
// plain rings whose every stored sample is multiplied by the ratio of the new
// scale to the old whenever a change of the feedback or of the type changes
// the scale the routine expects of them. The model evaluates each sample by
// itself with the chorus's own tanh, and its LFOs step one call at a time.

namespace
{
/** The chorus's own tanh and LFOs. */
struct ChorusMaths
{
    static float tanh (float x) { return fastmath::tanh (x); }
    static double lfo (ChorusLfo& lfo) { return lfo.next(); }
};

struct RescaledLine : ChorusModelLine<CircularDelayLine::interpolate>
{
    float scale = 0.0f; // the scale the content was written at; 0 while empty

    void rescaleTo (float expected)
    {
        if (scale == expected)
            return;
        if (scale != 0.0f)
        {
            const float ratio = expected / scale;
            for (auto& v : data)
                v *= ratio;
        }
        scale = expected;
    }
};

struct RescalingChorus : ChorusModel<ChorusMaths, RescaledLine>
{
    /** Starts from the chorus's state, its LFOs (and their random sources)
        included. */
    using ChorusModel::ChorusModel;

    /** Takes over the settings the chorus's setters gave it; a new type sets
        up its LFOs as the chorus's did. */
    void follow (const ChorusState& chorus)
    {
        if (chorus.type != state.type)
            setUpChorusType (state, chorus.type);
        state.feedback = chorus.feedback;
        state.inverseFeedback = chorus.inverseFeedback;
        state.depth = chorus.depth;
        state.preDelay = chorus.preDelay;
        state.frequency = chorus.frequency;
        for (std::size_t i = 0; i < numChorusVoices; ++i)
            state.lfos[i].frequency = chorus.lfos[i].frequency;
    }

    void startBlock()
    {
        const float expected = state.type == 1 ? 1.0f : state.feedback;
        for (std::size_t i = 0; i < state.voiceCount; ++i)
            lines[i].rescaleTo (expected);
    }
};

/** Block sizes from 1 to 4096, odd ones among them, and long runs of single
    samples, where a line's samples live through thousands of changes. */
std::vector<int> automationBlockSizes()
{
    std::vector<int> sizes { 1, 2, 3, 5, 16, 31, 64, 127, 128, 129, 255, 256, 257, 511, 1000, 1023, 2049, 4096, 7 };
    sizes.insert (sizes.end(), 3000, 1);
    for (const int size : { 17, 3, 64, 33, 9 })
        sizes.insert (sizes.end(), 200, size);
    return sizes;
}

struct AutomationResult
{
    float worstDifference = 0.0f; // of the first instruction set from the model
    bool setsAgree = true; // every output sample the same on every set
};

/** Runs the chorus through every instruction set and the model over tones and
    a little noise, with new settings before every block (feedback between
    its extremes now and then) and a type change every 400 blocks, cycling
    from startType through all four. */
AutomationResult runAutomation (int startType, double sampleRate)
{
    ChorusOnBothSets chorus (startType, 0.5f, sampleRate);
    RescalingChorus model (chorus.plain.getState());

    const auto sizes = automationBlockSizes();
    juce::Random random (static_cast<juce::int64> (startType * 7 + sampleRate));
    juce::Random noise (3);
    AutomationResult result;
    std::int64_t t = 0;
    for (std::size_t block = 0; block < sizes.size(); ++block)
    {
        const float feedback = block % 50 == 0 ? 0.01f : block % 50 == 1 ? 0.95f : 0.01f + 0.94f * random.nextFloat();
        const float depth = random.nextFloat(), frequency = 2.0f * random.nextFloat();
        const float preDelay = block % 3 == 0 ? 0.0f : random.nextFloat();
        chorus.set (feedback, depth, preDelay, frequency);
        if (block % 400 == 399)
            chorus.setType ((startType + static_cast<int> (block) / 400 + 1) % 4);
        model.follow (chorus.plain.getState());
        model.startBlock();

        const int n = sizes[block];
        auto input = makeStereo (n, [&] (int channel, int k) {
            const double time = static_cast<double> (t + k) / sampleRate;
            constexpr auto twoPi = 2 * std::numbers::pi;
            return static_cast<float> (0.25 * std::sin (twoPi * 220 * time + channel)
                                       + 0.15 * std::sin (twoPi * 1330 * time)
                                       + 0.05 * std::sin (twoPi * 4100 * time + 2 * channel))
                   + 0.02f * (noise.nextFloat() - 0.5f);
        });
        auto fromPlain = input, fromWide = input;
        chorus.plain.process (fromPlain);
        chorus.wide.process (fromWide);
        for (int k = 0; k < n; ++k)
        {
            float L = input.getSample (0, k), R = input.getSample (1, k);
            model.process (L, R);
            result.worstDifference = std::max ({ result.worstDifference, std::abs (L - fromPlain.getSample (0, k)),
                                                 std::abs (R - fromPlain.getSample (1, k)) });
            for (int channel = 0; channel < 2; ++channel)
                result.setsAgree = result.setsAgree
                                   && fromPlain.getSample (channel, k) == fromWide.getSample (channel, k);
        }
        t += n;
    }
    return result;
}
} // namespace

TEST (ChorusAutomation, EveryBlocksNewSettingsGiveTheRescaledLinesOutputOnEverySet)
{
    for (const int type : { 0, 1, 2, 3 })
        for (const double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        {
            const auto result = runAutomation (type, rate);
            EXPECT_LT (result.worstDifference, 1e-5f) << "from type " << type << " at " << rate;
            EXPECT_TRUE (result.setsAgree) << "from type " << type << " at " << rate;
        }
}
