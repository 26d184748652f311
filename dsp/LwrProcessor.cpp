/*
 * Splits each block into a low and a high copy with one filter and hands every copy to the child
 * processor that the end-point lookup returned at construction. The crossover frequency arrives
 * through a parameter callback. prepare has to run before the first block, because process takes
 * its channel limit from the size of the band buffers.
 */
#include "dsp/LwrProcessor.h"

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"
#include "dsp/BufferHelpers.h"
#include "dsp/IEndPointAccess.h"

LwrProcessor::LwrProcessor (int crossover, kel::GinParameterCallback& callbacks, IEndPointAccess& endPoints)
    : AudioProcessorBase (crossover),
      lowChild (endPoints.getLowEndPoint (crossover)),
      highChild (endPoints.getHighEndPoint (crossover))
{
    callbacks.addParameterCallback (getBandParamIds (crossover).highFrequency, [this] (float v) { setFrequency (v); });
}

void LwrProcessor::setFrequency (float hertz)
{
    filter.setCutoffFrequency (hertz);
    filter.snapToZero();
}

void LwrProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    filter.prepare (spec.sampleRate);
    const auto numChannels = juce::jmin ((int) spec.numChannels, maxFilterChannels);
    lowBuffer.setSize (numChannels, (int) spec.maximumBlockSize);
    highBuffer.setSize (numChannels, (int) spec.maximumBlockSize);
}

void LwrProcessor::reset()
{
    filter.reset();
}

void LwrProcessor::process (juce::AudioBuffer<float>& buffer)
{
    // The smaller count wins, so a block with more channels than prepare gave the band buffers
    // never asks them for more.
    const auto numChannels = juce::jmin (buffer.getNumChannels(), lowBuffer.getNumChannels());
    fitToBlock (lowBuffer, numChannels, buffer.getNumSamples());
    fitToBlock (highBuffer, numChannels, buffer.getNumSamples());

    filter.process (buffer, lowBuffer, highBuffer);

    highChild->process (highBuffer);
    lowChild->process (lowBuffer);
}
