/*
 * Blends processed audio with a copy of the input taken before processing. Setting the mix only
 * moves the targets of two gain ramps; each block then goes through keepDry, the caller's
 * processing and mixWet, in that order, because the processing overwrites the buffer. mixWet picks
 * a per-sample path while either gain moves and a constant-gain path otherwise. The dry store and
 * both ramps persist between blocks.
 */
#include "dsp/LinearDryWetMixer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
constexpr double rampSeconds = 0.05;

/** True while the gain changes or its value is not v. */
bool differsFrom (const LinearRamp& gain, float v) noexcept
{
    return gain.isSmoothing() || gain.getTargetValue() != v;
}
} // namespace

LinearDryWetMixer::LinearDryWetMixer()
{
    // Targets come first, since reset makes the gains jump to them. With the sample rate still 0
    // the ramps last no samples, so a mix set before prepare applies at once.
    setWetMixProportion (mix);
    reset();
}

void LinearDryWetMixer::setWetMixProportion (float proportion) noexcept
{
    mix = juce::jlimit (0.0f, 1.0f, proportion);
    dryVolume.setTargetValue (1.0f - mix);
    wetVolume.setTargetValue (mix);
}

void LinearDryWetMixer::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    dry.setSize (static_cast<int> (spec.numChannels), static_cast<int> (spec.maximumBlockSize), false, false, true);
    setWetMixProportion (mix);
    reset();
}

void LinearDryWetMixer::reset() noexcept
{
    dryVolume.reset (sampleRate, rampSeconds);
    wetVolume.reset (sampleRate, rampSeconds);
}

bool LinearDryWetMixer::keepDry (const juce::AudioBuffer<float>& buffer) noexcept
{
    jassert (buffer.getNumChannels() <= dry.getNumChannels() && buffer.getNumSamples() <= dry.getNumSamples());
    // A dry gain that is still ramping down to 0 needs the copy too, because the samples before
    // the ramp's end carry some dry signal.
    if (! differsFrom (dryVolume, 0.0f))
        return false;
    const auto channels = std::min (buffer.getNumChannels(), dry.getNumChannels());
    const auto samples = static_cast<std::size_t> (std::min (buffer.getNumSamples(), dry.getNumSamples()));
    for (int channel = 0; channel < channels; ++channel)
        std::memcpy (dry.getWritePointer (channel), buffer.getReadPointer (channel), samples * sizeof (float));
    return true;
}

void LinearDryWetMixer::mixWet (juce::AudioBuffer<float>& buffer, bool dryKept) noexcept
{
    // Samples past the dry store (a block longer than prepared) take no dry.
    const auto samples = static_cast<std::size_t> (buffer.getNumSamples());
    // Without a kept copy the store holds an earlier block's samples, so both counts become 0 and
    // nothing reads it.
    const auto drySamples = dryKept ? std::min (samples, static_cast<std::size_t> (dry.getNumSamples())) : 0;
    const auto dryChannels = dryKept ? std::min (buffer.getNumChannels(), dry.getNumChannels()) : 0;
    if (wetVolume.isSmoothing() || dryVolume.isSmoothing())
        mixRamping (buffer, drySamples, dryChannels);
    else
        mixHeld (buffer, drySamples, dryChannels);
}

const float* LinearDryWetMixer::dryOf (int channel, int dryChannels) const noexcept
{
    // A null pointer marks a channel that has no dry samples; both blends then treat it as wet
    // only.
    return channel < dryChannels ? dry.getReadPointer (channel) : nullptr;
}

void LinearDryWetMixer::mixRamping (juce::AudioBuffer<float>& buffer, std::size_t drySamples, int dryChannels) noexcept
{
    // Each sample's gains, as each ramp steps (a ramp that ends within the
    // block holds at its target), a piece of the block at a time; then each
    // channel blends over the piece in one pass.
    const auto samples = static_cast<std::size_t> (buffer.getNumSamples());
    constexpr std::size_t piece = 64;
    std::array<float, piece> wetGains, dryGains;
    for (std::size_t start = 0; start < samples; start += piece)
    {
        const auto n = std::min (piece, samples - start);
        // The ramps advance once per piece, before the channel loop, so that all channels share
        // the same gains. Filling inside that loop would advance them once per channel.
        LinearRamp::fill (wetVolume, wetGains.data(), dryVolume, dryGains.data(), n);
        // With 500 dry samples in a 600-sample block, the piece at 448 blends 52 samples and
        // scales its last 12 by the wet gain alone; the piece at 512 blends none. The comparison
        // also keeps the unsigned subtraction from wrapping.
        const auto mixed = start < drySamples ? std::min (n, drySamples - start) : 0;
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            float* out = buffer.getWritePointer (channel) + start;
            const float* in = dryOf (channel, dryChannels);
            const auto blended = in != nullptr ? mixed : 0;
            for (std::size_t k = 0; k < blended; ++k)
                out[k] = out[k] * wetGains[k] + in[start + k] * dryGains[k];
            for (std::size_t k = blended; k < n; ++k)
                out[k] *= wetGains[k];
        }
    }
}

void LinearDryWetMixer::mixHeld (juce::AudioBuffer<float>& buffer, std::size_t drySamples, int dryChannels) noexcept
{
    const auto samples = static_cast<std::size_t> (buffer.getNumSamples());
    const float wetGain = wetVolume.getTargetValue(), dryGain = dryVolume.getTargetValue();
    const bool wetScaled = wetGain != 1.0f;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        float* out = buffer.getWritePointer (channel);
        const float* in = dryOf (channel, dryChannels);
        const auto mixed = in != nullptr ? drySamples : 0;
        if (wetGain == 0.0f) // the wet side left out
        {
            for (std::size_t k = 0; k < mixed; ++k)
                out[k] = in[k] * dryGain;
            // Samples with no dry counterpart become silence here, since the wet gain is 0.
            std::fill (out + mixed, out + samples, 0.0f);
            continue;
        }
        if (wetScaled)
            for (std::size_t k = 0; k < mixed; ++k)
                out[k] = out[k] * wetGain + in[k] * dryGain;
        else
            for (std::size_t k = 0; k < mixed; ++k)
                out[k] += in[k] * dryGain;
        // At a wet gain of 1 the remaining samples already hold their final values.
        if (wetScaled)
            for (std::size_t k = mixed; k < samples; ++k)
                out[k] *= wetGain;
    }
}
