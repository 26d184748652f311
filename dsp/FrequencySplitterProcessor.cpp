#include "dsp/FrequencySplitterProcessor.h"

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"

FrequencySplitterProcessor::FrequencySplitterProcessor (kel::GinParameterCallback& callbacks) : AudioProcessorBase (-1)
{
    callbacks.addParameterSetter (globalBandCountId, bandCount);
}

void FrequencySplitterProcessor::prepare (const juce::dsp::ProcessSpec&) {}

void FrequencySplitterProcessor::process (juce::AudioBuffer<float>&) {}
