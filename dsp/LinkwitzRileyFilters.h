#pragma once

#include "dsp/CrossoverCutoff.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** Channels a crossover or allpass filter keeps state for: the chain is stereo. */
constexpr int maxFilterChannels = 2;

/** Fourth-order Linkwitz-Riley crossover giving a low and a high output, with
    the state-variable structure and arithmetic of juce::dsp::LinkwitzRileyFilter
    (its two-output form), run over whole blocks with the channels processed
    side by side. The high output is the second-order allpass minus the low
    output, so low + high is exactly that allpass. */
class LinkwitzRileySplitFilter
{
public:
    void setCutoffFrequency (float hertz) noexcept { cutoff.setFrequency (hertz); }
    float getCutoffFrequency() const noexcept { return cutoff.getFrequencyInUse(); }

    /** New rate (the cutoff is clamped for it again) and cleared state. */
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;
    /** State values within +-1e-8 become 0. */
    void snapToZero() noexcept;

    /** Splits the first channels of input (at most two) into low and high,
        which must have at least as many channels and samples. A state that
        has become non-finite is cleared after the block. */
    void process (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& low,
                  juce::AudioBuffer<float>& high) noexcept;

private:
    struct State
    {
        float s1 = 0, s2 = 0, s3 = 0, s4 = 0;

        bool isFinite() const noexcept;
        void snapToZero() noexcept;
    };

    CrossoverCutoff cutoff;
    std::array<State, maxFilterChannels> states {};
};

/** The second-order allpass of a Linkwitz-Riley crossover at the same cutoff:
    the sum of its low and high outputs, with the arithmetic of
    juce::dsp::LinkwitzRileyFilter's allpass type. */
class LinkwitzRileyAllpassFilter
{
public:
    void setCutoffFrequency (float hertz) noexcept { cutoff.setFrequency (hertz); }
    float getCutoffFrequency() const noexcept { return cutoff.getFrequencyInUse(); }

    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    /** Filters the first channels of input (at most two) into output, which
        may be the same buffer. A non-finite state is cleared after the block. */
    void process (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output) noexcept;

private:
    struct State
    {
        float s1 = 0, s2 = 0;

        bool isFinite() const noexcept;
    };

    CrossoverCutoff cutoff;
    std::array<State, maxFilterChannels> states {};
};
