/*
 * Steps a value to its target by repeated addition, handing out many samples per call. The
 * countdown carries a ramp across calls, so splitting a block into pieces does not change the
 * values.
 */
#include "dsp/LinearRamp.h"

#include <algorithm>
#include <cmath>

void LinearRamp::reset (double sampleRate, double seconds) noexcept
{
    // 50 ms at 48000 Hz gives 2400 steps; a rate of 0 gives none, and later targets are then taken
    // at once.
    stepsToTarget = static_cast<int> (std::floor (seconds * sampleRate));
    current = target;
    countdown = 0;
}

void LinearRamp::setTargetValue (float newTarget) noexcept
{
    // Repeating the target leaves a running ramp alone instead of restarting its countdown.
    if (newTarget == target)
        return;
    target = newTarget;
    if (stepsToTarget <= 0)
    {
        current = target;
        countdown = 0;
        return;
    }
    countdown = stepsToTarget;
    step = (target - current) / static_cast<float> (countdown);
}

void LinearRamp::fill (float* values, std::size_t n) noexcept
{
    // Every sample of the ramp but its last adds the step; the last takes
    // the target, which then holds.
    std::size_t k = 0;
    if (countdown > 0)
    {
        const auto adding = std::min (n, addingSamples());
        float value = current;
        for (; k < adding; ++k)
            values[k] = value += step;
        current = value;
        countdown -= static_cast<int> (adding);
        // With a countdown of 4, three samples add the step and the fourth takes the target
        // exactly, dropping the rounding error of the additions.
        if (k < n)
        {
            current = target;
            countdown = 0;
        }
    }
    std::fill (values + k, values + n, current);
}

void LinearRamp::fill (LinearRamp& first, float* firstValues, LinearRamp& second, float* secondValues,
                       std::size_t n) noexcept
{
    // If either ramp is idle this is 0, and each ramp is filled separately below.
    const auto both = std::min ({ n, first.addingSamples(), second.addingSamples() });
    float a = first.current, b = second.current;
    for (std::size_t k = 0; k < both; ++k)
    {
        firstValues[k] = a += first.step;
        secondValues[k] = b += second.step;
    }
    first.current = a;
    second.current = b;
    first.countdown -= static_cast<int> (both);
    second.countdown -= static_cast<int> (both);
    if (both == n) // both ramps run on past the piece, as they mostly do
        return;
    first.fill (firstValues + both, n - both);
    second.fill (secondValues + both, n - both);
}
