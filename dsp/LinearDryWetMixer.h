#pragma once

#include "dsp/LinearRamp.h"

#include <juce_dsp/juce_dsp.h>

#include <utility>

/** Blends a block's processed samples with the samples it had before, by the
    linear rule of juce::dsp::DryWetMixer (dry gain 1 - mix, wet gain mix),
    each gain ramped over 50 ms by the same smoothing, with the same results.
    Unlike that mixer it keeps no delay line for a wet latency (there is
    none here), blends in one pass over the block, and leaves out a side
    whose gain holds at 0 (so a non-finite sample there does not turn the
    output into NaN) and the multiplication of a side whose gain holds at 1.
    Allocates only in prepare. */
class LinearDryWetMixer
{
public:
    LinearDryWetMixer();

    /** The wet proportion, limited to 0..1; the gains ramp to it. */
    void setWetMixProportion (float proportion) noexcept;

    /** Sizes the dry store for the spec's channels and longest block, and
        resets. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** The gains jump to their targets and the ramps restart at the
        prepared rate. */
    void reset() noexcept;

    /** Keeps the buffer's samples, lets makeWet (buffer) process it, and
        blends the two into it. The buffer has at most the prepared channels
        and samples. */
    template <typename MakeWet>
    void process (juce::AudioBuffer<float>& buffer, MakeWet&& makeWet)
    {
        const bool dryKept = keepDry (buffer);
        std::forward<MakeWet> (makeWet) (buffer);
        mixWet (buffer, dryKept);
    }

private:
    /** Copies the buffer into the dry store where the dry gain is not held
        at 0; returns whether it did. */
    bool keepDry (const juce::AudioBuffer<float>& buffer) noexcept;
    void mixWet (juce::AudioBuffer<float>& buffer, bool dryKept) noexcept;

    /** The blend of the first drySamples samples of the first dryChannels
        channels with the dry store (the rest wet only), while a gain ramps
        or with both held. */
    void mixRamping (juce::AudioBuffer<float>& buffer, std::size_t drySamples, int dryChannels) noexcept;
    void mixHeld (juce::AudioBuffer<float>& buffer, std::size_t drySamples, int dryChannels) noexcept;
    const float* dryOf (int channel, int dryChannels) const noexcept;

    juce::AudioBuffer<float> dry;
    double sampleRate = 0.0;
    float mix = 1.0f;
    LinearRamp dryVolume, wetVolume;
};
