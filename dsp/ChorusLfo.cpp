#include "dsp/ChorusLfo.h"

#include "dsp/FastMath.h"

#include <array>
#include <cmath>
#include <numbers>

namespace
{
constexpr double randomCutoffHz = 0.5;
constexpr double randomQ = 0.5;
} // namespace

ChorusLfo::ChorusLfo (int voice) : ChorusLfo (voice, std::random_device {}()) {}

ChorusLfo::ChorusLfo (int voice, std::uint32_t seed)
    : phase (static_cast<float> (17.0 * voice / 360.0 * 2.0 * std::numbers::pi)),
      phaseOffsetDegrees (17 * voice),
      generator (seed)
{
    const auto u0 = distribution (generator);
    target = u0;
    negateNext = u0 >= 0.0;

    // Second-order low-pass (audio-EQ cookbook), designed once for sampleRate.
    const double w0 = 2.0 * std::numbers::pi * randomCutoffHz / sampleRate;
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
    ChorusLfo* self = this;
    renderLfos ({ &self, 1 }, &out, numSamples);
}

void ChorusLfo::advance() noexcept
{
    phase += phaseStep();
    while (phase >= twoPi)
    {
        phase -= twoPi;
        if (shape == LfoShape::random)
            drawTarget();
    }
}

void ChorusLfo::drawTarget() noexcept
{
    // Alternating in sign, with a random magnitude.
    const auto u = std::fabs (distribution (generator));
    target = negateNext ? -u : u;
    negateNext = ! negateNext;
}

double ChorusLfo::smoothTarget() noexcept
{
    const double y = (b0 * target + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
    x2 = x1;
    x1 = target;
    y2 = y1;
    y1 = y;
    return y;
}

void ChorusLfo::shapePhases (double* values, int numSamples) const noexcept
{
    switch (shape)
    {
        case LfoShape::triangle:
            for (int k = 0; k < numSamples; ++k)
                values[k] = 2.0f * (std::fabs (static_cast<float> (values[k]) / pi - 1.0f) - 0.5f);
            break;
        case LfoShape::saw:
            for (int k = 0; k < numSamples; ++k)
                values[k] = 1.0f - static_cast<float> (values[k]) / pi;
            break;
        case LfoShape::sine:
        {
            // The offset is the integer taken as radians.
            const auto offset = static_cast<float> (phaseOffsetDegrees);
            for (int k = 0; k < numSamples; ++k)
                values[k] = fastmath::sin (static_cast<float> (values[k]) + offset);
            break;
        }
        case LfoShape::random:
            break;
    }
}

void renderLfos (std::span<ChorusLfo* const> lfos, double* const* outputs, int numSamples) noexcept
{
    // The serial steps of all LFOs side by side, sample by sample, so that
    // their latencies overlap: the phases of the periodic shapes (kept in
    // local arrays), the whole random shape. Then the periodic shapes over
    // the block.
    constexpr std::size_t group = 16;
    for (std::size_t first = 0; first < lfos.size(); first += group)
    {
        const auto members = lfos.subspan (first, std::min (group, lfos.size() - first));
        std::array<float, group> phases {}, steps {};
        std::array<double*, group> periodicOut {};
        std::array<std::size_t, group> periodic {}, random {};
        std::size_t numPeriodic = 0, numRandom = 0;
        for (std::size_t v = 0; v < members.size(); ++v)
        {
            if (members[v]->shape == LfoShape::random)
                random[numRandom++] = v;
            else
            {
                phases[numPeriodic] = members[v]->phase;
                steps[numPeriodic] = members[v]->phaseStep();
                periodicOut[numPeriodic] = outputs[first + v];
                periodic[numPeriodic++] = v;
            }
        }

        for (int k = 0; k < numSamples; ++k)
        {
            for (std::size_t j = 0; j < numPeriodic; ++j)
            {
                periodicOut[j][k] = phases[j];
                phases[j] += steps[j];
                while (phases[j] >= ChorusLfo::twoPi)
                    phases[j] -= ChorusLfo::twoPi;
            }
        }

        for (int k = 0; k < numSamples; ++k)
        {
            for (std::size_t j = 0; j < numRandom; ++j)
            {
                auto& lfo = *members[random[j]];
                lfo.advance();
                outputs[first + random[j]][k] = lfo.smoothTarget();
            }
        }

        for (std::size_t j = 0; j < numPeriodic; ++j)
        {
            auto& lfo = *members[periodic[j]];
            lfo.phase = phases[j];
            lfo.shapePhases (periodicOut[j], numSamples);
        }
    }
}
