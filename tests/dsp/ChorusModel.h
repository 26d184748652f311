/*
 * Computes the chorus one stereo sample at a time, so that its block routines can be compared with
 * something simple. process steps the LFOs, turns them into delays, reads each line, feeds it
 * through tanh, and replaces L and R with the output. A line has to be read before it is written,
 * because its delays count back from the write index. The state is a copy that the tests may alter
 * between samples.
 */
#pragma once

#include "dsp/ChorusState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// A plain model of the chorus's routines for the tests that hold the chorus to
// it: each sample evaluated by itself, one modulo-indexed ring per voice.

/** One voice's ring, read through the cubic interpolate (y0, y1, y2, y3, f). */
template <auto interpolate>
struct ChorusModelLine
{
    // The ring has to be longer than the longest delay plus its outermost tap; beyond that the
    // modulo would silently return newer samples.
    std::vector<float> data = std::vector<float> (16384, 0.0f);
    std::size_t writeIndex = 0;

    /** The read at a delay of x samples, before this sample's write. */
    float read (float x) const
    {
        const int i = static_cast<int> (x);
        // floor and the cast agree from zero up: 3.25 gives i = 3 and f = 0.25. Below zero they
        // differ, as -0.25 gives i = 0 and f = 0.75.
        const float f = x - std::floor (x);
        const auto at = [this] (int d) {
            // The size is added first so that the unsigned index cannot drop below zero: with
            // writeIndex 0, d = 1 gives slot 16383, the newest sample.
            return data[(data.size() - static_cast<std::size_t> (d) + writeIndex) % data.size()];
        };
        // From i = 2 up the taps are i - 1 to i + 2. Shorter delays are clamped so that no tap
        // comes nearer than the newest sample: i = 1 reads 1, 1, 2, 3 and i = 0 reads 1, 1, 1, 2.
        return interpolate (at (std::max (i, 2) - 1), at (std::max (i, 1)), at (std::max (i, 0) + 1),
                            at (std::max (i, -1) + 2), f);
    }

    void write (float v)
    {
        data[writeIndex] = v;
        writeIndex = (writeIndex + 1) % data.size();
    }
};

/** The chorus's four types on lines of type Line, with Maths::tanh (x) for
    what a line is fed and Maths::lfo (lfo) for one step of a voice's LFO. */
template <typename Maths, typename Line>
struct ChorusModel
{
    explicit ChorusModel (const ChorusState& s) : state (s) {}

    void process (float& L, float& R)
    {
        auto& s = state;
        const float p = s.preDelay * s.maxPreDelaySamples;
        const float fb = s.feedback;
        switch (s.type)
        {
            case 0:
            {
                const float a = static_cast<float> (Maths::lfo (s.lfos[0])),
                            b = static_cast<float> (Maths::lfo (s.lfos[1]));
                // Left and right multiply in different orders; regrouping either may change the
                // rounding of the delay.
                const float yL = lines[0].read (a * 88.0f * s.depth + (p + 227.0f));
                const float yR = lines[1].read (s.depth * 77.0f * b + (p + 227.0f));
                lines[0].write (Maths::tanh ((yL + L) * fb));
                lines[1].write (Maths::tanh ((R + yR) * fb));
                // The line holds its input already scaled by the feedback, so the inverse restores
                // the level. No dry signal is added.
                L = yL * s.inverseFeedback;
                R = yR * s.inverseFeedback;
                break;
            }
            case 1:
            {
                const double a = Maths::lfo (s.lfos[0]), b = Maths::lfo (s.lfos[1]), c = Maths::lfo (s.lfos[2]),
                             d = Maths::lfo (s.lfos[3]);
                const float xA = static_cast<float> (a) * 88.0f * s.depth + p + 132.0f;
                const float xB = s.depth * static_cast<float> (b) * 88.0f + p + 309.0f;
                const float gA = static_cast<float> (c + 1) * 0.5f, gB = static_cast<float> (d + 1) * 0.5f;
                // Here the feedback scales only the line's own echo, so no inverse is needed. The
                // second line is fed the input plus the gated first voice, which puts the two in
                // series.
                const auto side = [&] (float& v, Line& first, Line& second) {
                    const float y0 = first.read (xA);
                    first.write (Maths::tanh (y0 * fb + v));
                    const float sum = v + gA * y0;
                    const float y1 = second.read (xB);
                    second.write (Maths::tanh (y1 * fb + sum));
                    v = sum + gB * y1;
                };
                side (L, lines[0], lines[1]);
                side (R, lines[2], lines[3]);
                break;
            }
            default:
            {
                float accL = 0.0f, accR = 0.0f;
                for (std::size_t i = 0; i < numChorusVoices; i += 2)
                {
                    const auto delay = [&] (std::size_t v) {
                        const double lfo = Maths::lfo (s.lfos[v]);
                        // Type 2 swings a third as far: 300 modulation samples at full depth give
                        // 100 either way, against 300 in type 3.
                        if (s.type == 2)
                            return static_cast<float> (lfo * (s.modDepthSamples[v] / 3.0f)) * s.depth
                                   + s.baseDelaySamples[v] + p;
                        return static_cast<float> ((static_cast<double> (s.modDepthSamples[v]) * s.depth) * lfo
                                                   + s.baseDelaySamples[v] + p);
                    };
                    const float xi = delay (i), xj = delay (i + 1);
                    const float yi = lines[i].read (xi), yj = lines[i + 1].read (xj);
                    lines[i].write (Maths::tanh ((yi + L) * fb));
                    lines[i + 1].write (Maths::tanh ((R + yj) * fb));
                    accL += 0.5f * yi;
                    accR += 0.5f * yj;
                }
                // Written only after the loop, since all ten voices are fed the untouched input.
                L = s.inverseFeedback * accL;
                R = accR * s.inverseFeedback;
                break;
            }
        }
    }

    ChorusState state;
    std::array<Line, numChorusVoices> lines;
};
