#include "ChorusModel.h"
#include "StageTestSupport.h"
#include "dsp/ChorusProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// The chorus against a plain sample-by-sample evaluation of its routines with
// the library's sine and tanh, one modulo-indexed ring per voice.

namespace
{
/** The cubic read written out. */
float referenceCubic (float y0, float y1, float y2, float y3, float f)
{
    const float a = y3 - y2 - y0 + y1;
    const float b = y0 - y1 - a;
    const float c = y2 - y0;
    return ((a * f + b) * f + c) * f + y1;
}

using ReferenceLine = ChorusModelLine<referenceCubic>;

/** One call of an LFO's shape, with the library's sine. */
double referenceLfo (ChorusLfo& lfo)
{
    constexpr float pi = 3.14159265f;
    if (lfo.shape == LfoShape::random)
        return lfo.next();

    const float phase = lfo.phase;
    double value = 0.0;
    switch (lfo.shape)
    {
        case LfoShape::triangle:
            value = 2.0f * (std::fabs (phase / pi - 1.0f) - 0.5f);
            break;
        case LfoShape::saw:
            value = 1.0f - phase / pi;
            break;
        case LfoShape::sine: // the sine of the single-precision argument, rounded to single precision
            value = static_cast<float> (
                std::sin (static_cast<double> (phase + static_cast<float> (lfo.phaseOffsetDegrees))));
            break;
        case LfoShape::random:
            break;
    }
    lfo.phase += lfo.frequency * ChorusLfo::twoPi / static_cast<float> (lfo.sampleRate);
    while (lfo.phase >= ChorusLfo::twoPi)
        lfo.phase -= ChorusLfo::twoPi;
    return value;
}

/** The library's tanh and sine. */
struct LibraryMaths
{
    static float tanh (float x) { return std::tanh (x); }
    static double lfo (ChorusLfo& lfo) { return referenceLfo (lfo); }
};

struct ReferenceChorus : ChorusModel<LibraryMaths, ReferenceLine>
{
    using ChorusModel::ChorusModel;

    /** Takes over the parameters the processor's setters changed. A new
        feedback rescales what the lines hold, as the processor does, for the
        types that divide their output by it. */
    void follow (const ChorusState& processor)
    {
        if (processor.feedback != state.feedback && state.type != 1)
            for (std::size_t i = 0; i < std::min<std::size_t> (state.voiceCount, 10); ++i)
                for (auto& v : lines[i].data)
                    v *= processor.feedback / state.feedback;
        state.feedback = processor.feedback;
        state.inverseFeedback = processor.inverseFeedback;
        state.depth = processor.depth;
        state.preDelay = processor.preDelay;
        state.frequency = processor.frequency;
        for (std::size_t i = 0; i < 10; ++i)
            state.lfos[i].frequency = processor.lfos[i].frequency;
    }
};

struct ReferenceCase
{
    int type;
    float feedback, depth, preDelay, frequency;
    double sampleRate;
    bool changing = false; // new feedback, depth, pre-delay and frequency every 4096 samples
};

/** The largest difference between the chorus, through the lane routines of
    set, and the reference over three tones and a little noise. */
float worstDifference (const ReferenceCase& c, ChorusInstructionSet set)
{
    ChorusProcessor chorus (0);
    chorus.useInstructionSet (set);
    chorus.onFeedbackChanged (c.feedback);
    chorus.onDepthChanged (c.depth);
    chorus.onPreDelayChanged (c.preDelay);
    chorus.onFrequencyChanged (c.frequency);
    chorus.onTypeChanged (static_cast<float> (c.type));
    chorus.prepare (stereoSpec (c.sampleRate));
    ReferenceChorus reference (chorus.getState());

    // About -6 dBFS.
    juce::Random random (3);
    auto input = makeStereo (3 * 48000, [&] (int channel, int n) {
        const double t = n / c.sampleRate;
        constexpr auto twoPi = 2 * std::numbers::pi;
        return static_cast<float> (0.25 * std::sin (twoPi * 220 * t + channel) + 0.15 * std::sin (twoPi * 1330 * t)
                                   + 0.05 * std::sin (twoPi * 4100 * t + 2 * channel))
               + 0.02f * (random.nextFloat() - 0.5f);
    });
    auto output = input;

    juce::Random changes (11);
    constexpr int blockSize = 512;
    float worst = 0.0f;
    for (int start = 0; start < input.getNumSamples(); start += blockSize)
    {
        if (c.changing && start % 4096 == 0 && start > 0)
        {
            chorus.onFeedbackChanged (0.01f + 0.94f * changes.nextFloat());
            chorus.onDepthChanged (changes.nextFloat());
            chorus.onPreDelayChanged (changes.nextFloat());
            chorus.onFrequencyChanged (2.0f * changes.nextFloat());
            reference.follow (chorus.getState());
        }

        const int n = std::min (blockSize, input.getNumSamples() - start);
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, n);
        chorus.process (block);
        for (int k = start; k < start + n; ++k)
        {
            float L = input.getSample (0, k), R = input.getSample (1, k);
            reference.process (L, R);
            worst = std::max (
                { worst, std::abs (L - output.getSample (0, k)), std::abs (R - output.getSample (1, k)) });
        }
    }
    return worst;
}
} // namespace

TEST (ChorusReference, EveryTypeFollowsItsFormulasWithinTenToTheMinusFive)
{
    std::vector<ReferenceCase> cases {
        { 0, 0.5f, 1.0f, 0.3f, 2.0f, 48000.0 }, { 0, 0.95f, 0.5f, 1.0f, 0.25f, 44100.0 },
        { 1, 0.5f, 1.0f, 0.0f, 2.0f, 48000.0 }, { 1, 0.9f, 0.7f, 1.0f, 1.0f, 96000.0 },
        { 2, 0.5f, 1.0f, 1.0f, 2.0f, 48000.0 }, { 2, 0.95f, 0.3f, 0.2f, 0.5f, 22050.0 },
        { 3, 0.5f, 1.0f, 0.0f, 2.0f, 48000.0 }, { 3, 0.8f, 1.0f, 0.6f, 1.5f, 192000.0 },
    };
    for (const int type : { 0, 1, 2, 3 })
        for (const double rate : { 44100.0, 48000.0, 96000.0 })
            cases.push_back ({ type, 0.7f, 1.0f, 0.5f, 1.0f, rate, true });

    for (const auto set : { ChorusInstructionSet::plain, ChorusInstructionSet::avx2 })
        for (const auto& c : cases)
            EXPECT_LT (worstDifference (c, set), 1e-5f)
                << "type " << c.type << " feedback " << c.feedback << " rate " << c.sampleRate
                << (c.changing ? " with changes" : "") << " set " << static_cast<int> (set);
}
