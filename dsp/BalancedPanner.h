#pragma once

#include "dsp/LinearRamp.h"

#include <cstddef>

/** The balanced rule of juce::dsp::Panner, with that panner's arithmetic:
    each side's gain is 1 from its own end to the centre and falls linearly
    to 0 towards the other end, and ramps over 50 ms to a new position by the
    same smoothing, with the same results. Unlike that panner it processes
    no audio: it hands out the gains of a piece of samples, so that a stage
    applies them in its own pass. */
class BalancedPanner
{
public:
    BalancedPanner();

    /** -1 (hard left) .. 1 (hard right); limited to that range. */
    void setPan (float newPan) noexcept;

    /** Ramps timed at sampleRate from now on; the gains jump to their
        targets. */
    void prepare (double sampleRate) noexcept;

    /** The gains jump to their targets. */
    void reset() noexcept;

    /** The gains of the next n samples, as the panner would apply them. */
    void fill (float* left, float* right, std::size_t n) noexcept;

private:
    void update() noexcept;

    float pan = 0.0f;
    double sampleRate = 44100.0;
    LinearRamp leftGain, rightGain;
};
