#include "dsp/HaasProcessor.h"

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"
#include "dsp/StageSampleRate.h"

HaasProcessor::HaasProcessor (int band) : AudioProcessorBase (band) {}

HaasProcessor::HaasProcessor (int band, kel::GinParameterCallback& callbacks) : HaasProcessor (band)
{
    callbacks.addParameterSetter (getBandParamIds (band).haasLength, length);
}

void HaasProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto sampleRate = stageSampleRate (spec.sampleRate);
    samplesPerMs = static_cast<float> (sampleRate) / 1000.0f;
    maxDelaySamples = 15.0f * samplesPerMs;
    line.resize (maxDelaySamples + 1.0f);
}

void HaasProcessor::reset()
{
    line.clear();
}

float HaasProcessor::getDelaySamples() const noexcept
{
    const auto clampedLength = std::isfinite (length) ? std::clamp (length, 0.0f, 1.0f) : 0.0f;
    return clampedLength * maxDelaySamples + 1.0f;
}

void HaasProcessor::process (juce::AudioBuffer<float>& buffer)
{
    if (buffer.getNumChannels() < 2)
        return;

    buffer.setNotClear();
    auto* right = buffer.getWritePointer (1);
    const auto x = getDelaySamples();

    // in * 0 is NaN exactly when in is infinite or NaN.
    float nonFinite = 0.0f;
    for (int n = 0; n < buffer.getNumSamples(); ++n)
    {
        const auto in = right[n];
        nonFinite += in * 0.0f;
        right[n] = line.read (x);
        line.write (in);
    }

    // A non-finite input would come out again one delay later: start clean.
    if (nonFinite != 0.0f)
        line.clear();
}
