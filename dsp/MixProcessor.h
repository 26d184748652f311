#pragma once

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"
#include "dsp/AudioProcessorBase.h"
#include "dsp/LinearDryWetMixer.h"
#include "dsp/StageSampleRate.h"

#include <cmath>

/** Blends the inner stage's output with its input by the band parameter in
    position `key` of the band's row (0 = input only, 1 = output only), with
    the linear rule of juce::dsp::DryWetMixer and its smoothing. */
template <typename Inner, int key>
class MixProcessor final : public AudioProcessorBase
{
public:
    MixProcessor (int band, kel::GinParameterCallback& callbacks) : AudioProcessorBase (band), inner (band, callbacks)
    {
        callbacks.addParameterCallback (getBandParamIds (band).byKey (key), [this] (float v) { setMix (v); });
    }

    /** The wet proportion, clamped to 0..1; non-finite values are ignored. */
    void setMix (float v)
    {
        if (std::isfinite (v))
            mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, v));
    }

    /** The mixer's ramps are timed at the stages' rate, so a host rate that
        is not a positive number still gives them a defined length. */
    void prepare (const juce::dsp::ProcessSpec& spec) override
    {
        auto mixerSpec = spec;
        mixerSpec.sampleRate = stageSampleRate (spec.sampleRate);
        mixer.prepare (mixerSpec);
        inner.prepare (spec);
    }

    void reset() override
    {
        mixer.reset();
        inner.reset();
    }

    /** The block must not be longer than the prepared maximum: the mixer keeps
        the dry samples in storage of that size. */
    void process (juce::AudioBuffer<float>& buffer) override
    {
        mixer.process (buffer, [this] (juce::AudioBuffer<float>& wet) { inner.process (wet); });
    }

private:
    Inner inner;
    LinearDryWetMixer mixer;
};
