/*
 * Measures how loud a block is and carries that figure between threads through two atomics, a
 * pending level and a cleared flag. The publishing side only raises the pending level; step
 * empties both atomics and moves the smoother.
 */
#include "dsp/LevelMeter.h"

#include <cmath>

float measureBlockLevel (const juce::AudioBuffer<float>& block)
{
    const auto channelLevel = [&block] (int channel) {
        if (channel >= block.getNumChannels() || block.getNumSamples() == 0 || block.hasBeenCleared())
            return 0.0f;

        const auto rms = block.getRMSLevel (channel, 0, block.getNumSamples());
        return std::isfinite (rms) ? rms : 0.0f;
    };

    const auto level = channelLevel (0) + channelLevel (1);
    return std::isfinite (level) ? level : 0.0f;
}

void updateVuLevel (juce::SmoothedValue<float>& level, float blockLevel)
{
    if (blockLevel > level.getCurrentValue())
        level.setCurrentAndTargetValue (blockLevel);
    else
        level.setTargetValue (blockLevel);
}

SharedLevelMeter::SharedLevelMeter()
{
    // A fall takes 30 steps whatever its height: from 0.6 to 0 it loses 0.02 a step.
    smoother.reset (30);
    smoother.setCurrentAndTargetValue (0.0f);
}

void SharedLevelMeter::publish (const juce::AudioBuffer<float>& block) noexcept
{
    const auto level = measureBlockLevel (block);
    auto previous = pending.load (std::memory_order_relaxed);
    // A failed exchange reloads previous, so the loop compares again and a louder level stored
    // meanwhile survives.
    while (level > previous && ! pending.compare_exchange_weak (previous, level, std::memory_order_relaxed))
    {
    }
}

void SharedLevelMeter::reset() noexcept
{
    cleared.store (true, std::memory_order_relaxed);
    pending.store (nothingPublished, std::memory_order_relaxed);
}

float SharedLevelMeter::step() noexcept
{
    if (cleared.exchange (false, std::memory_order_relaxed))
        smoother.setCurrentAndTargetValue (0.0f);

    // Measured levels are never negative, so a silent block's 0 still counts as published and
    // starts a fall.
    const auto published = pending.exchange (nothingPublished, std::memory_order_relaxed);
    if (published != nothingPublished)
        updateVuLevel (smoother, published);

    return smoother.getNextValue();
}
