#pragma once

#include "dsp/CrossoverCutoff.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstddef>

/** Channels a crossover or allpass filter keeps state for: the chain is stereo. */
constexpr int maxFilterChannels = 2;

/** Fourth-order Linkwitz-Riley crossover giving a low and a high output: the
    filter of juce::dsp::LinkwitzRileyFilter's two-output form (two identical
    state-variable sections), run over whole blocks with both channels in one
    SIMD register. The high output is the first section's second-order allpass
    minus the low output, so low + high is that allpass. */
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

    template <int numChannels>
    void splitBlock (const float* const* in, float* const* low, float* const* high, int numSamples) noexcept;

    CrossoverCutoff cutoff;
    std::array<State, maxFilterChannels> states {};
};

/** The second-order allpass of a Linkwitz-Riley crossover at the same cutoff
    (the sum of its low and high outputs): the filter of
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

    /** As numFilters calls of process, the first reading input and the others
        working in place on output, in one pass over the samples. */
    static void processCascade (LinkwitzRileyAllpassFilter* filters, std::size_t numFilters,
                                const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output) noexcept;

private:
    template <int numChannels, int numFilters>
    static void cascadeBlock (LinkwitzRileyAllpassFilter* filters, const float* const* in, float* const* out,
                              int numSamples) noexcept;
    template <int numChannels>
    static void cascadeBlock (LinkwitzRileyAllpassFilter* filters, std::size_t numFilters, const float* const* in,
                              float* const* out, int numSamples) noexcept;

    struct State
    {
        float s1 = 0, s2 = 0;

        bool isFinite() const noexcept;
    };

    CrossoverCutoff cutoff;
    std::array<State, maxFilterChannels> states {};
};
