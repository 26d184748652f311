#include "dsp/MidSideProcessor.h"

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"
#include "dsp/StageSampleRate.h"

#include <cmath>

MidSideProcessor::MidSideProcessor (int band) : AudioProcessorBase (band)
{
    panner.setRule (juce::dsp::Panner<float>::Rule::balanced);
}

MidSideProcessor::MidSideProcessor (int band, kel::GinParameterCallback& callbacks) : MidSideProcessor (band)
{
    const auto& ids = getBandParamIds (band);
    callbacks.addParameterSetter (ids.midSideBalance, balance);
    callbacks.addParameterCallback (ids.midSidePan, [this] (float value) { setPan (value); });
}

void MidSideProcessor::setPan (float value)
{
    if (std::isfinite (value))
        panner.setPan (std::clamp (2.0f * value - 1.0f, -1.0f, 1.0f));
}

void MidSideProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    auto stageSpec = spec;
    stageSpec.sampleRate = stageSampleRate (spec.sampleRate);
    stageSpec.numChannels = std::max (spec.numChannels, 1u);
    panner.prepare (stageSpec);
}

void MidSideProcessor::reset()
{
    panner.reset();
}

void MidSideProcessor::process (juce::AudioBuffer<float>& buffer)
{
    if (buffer.getNumChannels() < 2)
        return;

    const float w = std::isfinite (balance) ? std::clamp (balance, 0.0f, 1.0f) : 0.5f;
    const float midWeight = 1.0f - w + 0.5f;
    const float sideWeight = w + 0.5f;
    const float gain = std::pow (10.0f, 0.3f * w); // 0 dB at w = 0, +3 dB at 0.5, +6 dB at 1

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    for (int n = 0; n < buffer.getNumSamples(); ++n)
    {
        const float mid = (left[n] + right[n]) * 0.5f;
        const float side = (left[n] - right[n]) * 0.5f;
        left[n] = (midWeight * mid + sideWeight * side) * gain;
        right[n] = (midWeight * mid - sideWeight * side) * gain;
    }
    buffer.setNotClear();

    if (buffer.getNumChannels() == 2)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        panner.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}
