/*
 * Turns a pan position into two gain targets and hands out the ramps towards them.
 */
#include "dsp/BalancedPanner.h"

#include <algorithm>

namespace
{
constexpr double rampSeconds = 0.05;
} // namespace

BalancedPanner::BalancedPanner()
{
    // Targets come first, because reset makes the gains jump to them.
    update();
    reset();
}

void BalancedPanner::setPan (float newPan) noexcept
{
    pan = std::clamp (newPan, -1.0f, 1.0f);
    update();
}

void BalancedPanner::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    reset();
}

void BalancedPanner::reset() noexcept
{
    leftGain.reset (sampleRate, rampSeconds);
    rightGain.reset (sampleRate, rampSeconds);
}

void BalancedPanner::update() noexcept
{
    // Pan 0.5 gives 0.75 here: left becomes 0.25 * 2 = 0.5, right is capped at 0.5 * 2 = 1.
    const float normalisedPan = 0.5f * (pan + 1.0f);
    leftGain.setTargetValue (std::min (0.5f, 1.0f - normalisedPan) * 2.0f);
    rightGain.setTargetValue (std::min (0.5f, normalisedPan) * 2.0f);
}

void BalancedPanner::fill (float* left, float* right, std::size_t n) noexcept
{
    LinearRamp::fill (leftGain, left, rightGain, right, n);
}
