#pragma once

#include <cstddef>

/** A value ramped linearly to its target over a fixed number of samples,
    with the arithmetic of juce::SmoothedValue's linear smoothing (the same
    step, added sample by sample, and the target itself on the ramp's last
    sample), so that it takes the same values. Unlike it, it hands out a
    piece of values at a time, its state kept in registers meanwhile. */
class LinearRamp
{
public:
    /** Ramps last floor (seconds x sampleRate) samples from now on; the
        value jumps to the target. */
    void reset (double sampleRate, double seconds) noexcept;

    /** Starts a ramp from the current value to a new target (or jumps
        there, where ramps last no sample). */
    void setTargetValue (float newTarget) noexcept;

    bool isSmoothing() const noexcept { return countdown > 0; }
    float getTargetValue() const noexcept { return target; }

    /** The next n values, as n calls of juce::SmoothedValue::getNextValue. */
    void fill (float* values, std::size_t n) noexcept;

    /** The next n values of two ramps, each as fill gives them; while both
        step, their additions run side by side, so that neither waits for
        the other's. */
    static void fill (LinearRamp& first, float* firstValues, LinearRamp& second, float* secondValues,
                      std::size_t n) noexcept;

private:
    /** Samples from now on that add the step: all of the ramp but its last. */
    std::size_t addingSamples() const noexcept { return countdown > 0 ? static_cast<std::size_t> (countdown - 1) : 0; }

    float current = 0.0f, target = 0.0f, step = 0.0f;
    int countdown = 0; // samples left in the ramp
    int stepsToTarget = 0; // samples a ramp lasts
};
