#include "StageTestSupport.h"
#include "dsp/ChorusProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// The chorus against a plain sample-by-sample evaluation of its routines with
// the library's sine and tanh, one modulo-indexed ring per voice.

namespace
{
struct ReferenceLine
{
    std::vector<float> data = std::vector<float> (16384, 0.0f);
    std::size_t writeIndex = 0;

    float read (float x) const
    {
        const int i = static_cast<int> (x);
        const float f = x - std::floor (x);
        const auto at = [this] (int d) {
            return data[(data.size() - static_cast<std::size_t> (d) + writeIndex) % data.size()];
        };
        const float y0 = at (std::max (i, 2) - 1), y1 = at (std::max (i, 1)), y2 = at (std::max (i, 0) + 1),
                    y3 = at (std::max (i, -1) + 2);
        const float a = y3 - y2 - y0 + y1;
        const float b = y0 - y1 - a;
        const float c = y2 - y0;
        return ((a * f + b) * f + c) * f + y1;
    }

    void write (float v)
    {
        data[writeIndex] = v;
        writeIndex = (writeIndex + 1) % data.size();
    }
};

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

struct ReferenceChorus
{
    explicit ReferenceChorus (const ChorusState& s) : state (s) {}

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

    void process (float& L, float& R)
    {
        auto& s = state;
        const float p = s.preDelay * s.maxPreDelaySamples;
        const float fb = s.feedback;
        switch (s.type)
        {
            case 0:
            {
                const float a = static_cast<float> (referenceLfo (s.lfos[0])),
                            b = static_cast<float> (referenceLfo (s.lfos[1]));
                const float xL = a * 88.0f * s.depth + (p + 227.0f);
                const float xR = s.depth * 77.0f * b + (p + 227.0f);
                const float yL = lines[0].read (xL), yR = lines[1].read (xR);
                lines[0].write (std::tanh ((yL + L) * fb));
                lines[1].write (std::tanh ((R + yR) * fb));
                L = yL * s.inverseFeedback;
                R = yR * s.inverseFeedback;
                break;
            }
            case 1:
            {
                const double a = referenceLfo (s.lfos[0]), b = referenceLfo (s.lfos[1]), c = referenceLfo (s.lfos[2]),
                             d = referenceLfo (s.lfos[3]);
                const float xA = static_cast<float> (a) * 88.0f * s.depth + p + 132.0f;
                const float xB = s.depth * static_cast<float> (b) * 88.0f + p + 309.0f;
                const float gA = static_cast<float> (c + 1) * 0.5f, gB = static_cast<float> (d + 1) * 0.5f;
                const auto side = [&] (float& v, ReferenceLine& first, ReferenceLine& second) {
                    const float y0 = first.read (xA);
                    first.write (std::tanh (y0 * fb + v));
                    const float sum = v + gA * y0;
                    const float y1 = second.read (xB);
                    second.write (std::tanh (y1 * fb + sum));
                    v = sum + gB * y1;
                };
                side (L, lines[0], lines[1]);
                side (R, lines[2], lines[3]);
                break;
            }
            default:
            {
                float accL = 0.0f, accR = 0.0f;
                for (std::size_t i = 0; i < 10; i += 2)
                {
                    const auto delay = [&] (std::size_t v) {
                        const double lfo = referenceLfo (s.lfos[v]);
                        if (s.type == 2)
                            return static_cast<float> (lfo * (s.modDepthSamples[v] / 3.0f)) * s.depth
                                   + s.baseDelaySamples[v] + p;
                        return static_cast<float> ((static_cast<double> (s.modDepthSamples[v]) * s.depth) * lfo
                                                   + s.baseDelaySamples[v] + p);
                    };
                    const float xi = delay (i), xj = delay (i + 1);
                    const float yi = lines[i].read (xi), yj = lines[i + 1].read (xj);
                    lines[i].write (std::tanh ((yi + L) * fb));
                    lines[i + 1].write (std::tanh ((R + yj) * fb));
                    accL += 0.5f * yi;
                    accR += 0.5f * yj;
                }
                L = s.inverseFeedback * accL;
                R = accR * s.inverseFeedback;
                break;
            }
        }
    }

    ChorusState state;
    std::array<ReferenceLine, 10> lines;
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
