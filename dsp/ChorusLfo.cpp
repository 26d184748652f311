#include "dsp/ChorusLfo.h"

#include "dsp/FastMath.h"

#include <cmath>

namespace
{
constexpr float pi = 3.14159265f;
constexpr double randomCutoffHz = 0.5;
constexpr double randomQ = 0.5;
} // namespace

ChorusLfo::ChorusLfo (int voice) : ChorusLfo (voice, std::random_device {}()) {}

ChorusLfo::ChorusLfo (int voice, std::uint32_t seed)
    : phase (static_cast<float> (17.0 * voice / 360.0 * 2.0 * 3.14159265358979323846)),
      phaseOffsetDegrees (17 * voice),
      generator (seed)
{
    const auto u0 = distribution (generator);
    target = u0;
    negateNext = u0 >= 0.0;

    // Second-order low-pass (audio-EQ cookbook), designed once for sampleRate.
    const double w0 = 2.0 * 3.14159265358979323846 * randomCutoffHz / sampleRate;
    const double cosW0 = std::cos (w0);
    const double alpha = std::sin (w0) / (2.0 * randomQ);
    b0 = (1.0 - cosW0) / 2.0;
    b1 = 1.0 - cosW0;
    b2 = (1.0 - cosW0) / 2.0;
    a0 = 1.0 + alpha;
    a1 = -2.0 * cosW0;
    a2 = 1.0 - alpha;
}

float ChorusLfo::phaseStep() const noexcept
{
    return frequency * twoPi / static_cast<float> (sampleRate);
}

double ChorusLfo::next() noexcept
{
    double value = 0.0;
    render (&value, 1);
    return value;
}

void ChorusLfo::render (double* out, int numSamples) noexcept
{
    if (shape == LfoShape::random)
    {
        renderRandom (out, numSamples);
        return;
    }

    // The phases first (a serial recurrence), then the shape over the block.
    const float step = phaseStep();
    float p = phase;
    for (int k = 0; k < numSamples; ++k)
    {
        out[k] = p;
        p += step;
        while (p >= twoPi)
            p -= twoPi;
    }
    phase = p;

    switch (shape)
    {
        case LfoShape::triangle:
            for (int k = 0; k < numSamples; ++k)
                out[k] = 2.0f * (std::fabs (static_cast<float> (out[k]) / pi - 1.0f) - 0.5f);
            break;
        case LfoShape::saw:
            for (int k = 0; k < numSamples; ++k)
                out[k] = 1.0f - static_cast<float> (out[k]) / pi;
            break;
        case LfoShape::sine:
        {
            // The offset is the integer taken as radians.
            const auto offset = static_cast<float> (phaseOffsetDegrees);
            for (int k = 0; k < numSamples; ++k)
                out[k] = fastmath::sin (static_cast<float> (out[k]) + offset);
            break;
        }
        case LfoShape::random:
            break;
    }
}

void ChorusLfo::renderRandom (double* out, int numSamples) noexcept
{
    // A new target at every phase wrap, alternating in sign, then smoothed.
    const float step = phaseStep();
    for (int k = 0; k < numSamples; ++k)
    {
        phase += step;
        while (phase >= twoPi)
        {
            phase -= twoPi;
            const auto u = std::fabs (distribution (generator));
            target = negateNext ? -u : u;
            negateNext = ! negateNext;
        }

        const double y = (b0 * target + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = target;
        y2 = y1;
        y1 = y;
        out[k] = y;
    }
}
