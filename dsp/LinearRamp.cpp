#include "dsp/LinearRamp.h"

#include <algorithm>
#include <cmath>

void LinearRamp::reset (double sampleRate, double seconds) noexcept
{
    stepsToTarget = static_cast<int> (std::floor (seconds * sampleRate));
    current = target;
    countdown = 0;
}

void LinearRamp::setTargetValue (float newTarget) noexcept
{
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
        const auto adding = std::min (n, static_cast<std::size_t> (countdown - 1));
        float value = current;
        for (; k < adding; ++k)
            values[k] = value += step;
        current = value;
        countdown -= static_cast<int> (adding);
        if (k < n)
        {
            current = target;
            countdown = 0;
        }
    }
    std::fill (values + k, values + n, current);
}
