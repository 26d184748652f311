#pragma once

#include "dsp/AudioProcessorBase.h"
#include "dsp/CircularDelayLine.h"

namespace kel
{
class GinParameterCallback;
}

/** Delays the right channel by one sample plus length x 15 ms; the left channel
    passes untouched. */
class HaasProcessor : public AudioProcessorBase
{
public:
    /** A stage with length 0 (one sample of delay); registers nothing. */
    explicit HaasProcessor (int band);

    /** As above, then registers "haas_length" -> length on the band's parameter. */
    HaasProcessor (int band, kel::GinParameterCallback& callbacks);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (juce::AudioBuffer<float>& buffer) override;
    void reset() override;

    /** The right channel's delay in samples for the current length. */
    float getDelaySamples() const noexcept;

    /** "haas_length", 0..1 (float setter target). */
    float length = 0.0f;

private:
    CircularDelayLine line;
    float samplesPerMs = 0.0f;
    float maxDelaySamples = 0.0f;
};
