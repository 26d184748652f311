/*
 * Runs one band's block in place through its stages, and prepare and reset walk the same pointer
 * array. The array points at sibling members, so its initialiser alone decides the run order.
 */
#include "dsp/MainBandProcessor.h"

MainBandProcessor::MainBandProcessor (int band, kel::GinParameterCallback& callbacks)
    : AudioProcessorBase (band),
      midSideStage (band, callbacks),
      haasStage (band, callbacks),
      chorusStage (band, callbacks),
      stages { &chorusStage, &haasStage, &midSideStage }
{
}

void MainBandProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto* stage : stages)
        stage->prepare (spec);
}

void MainBandProcessor::reset()
{
    for (auto* stage : stages)
        stage->reset();
}

void MainBandProcessor::process (juce::AudioBuffer<float>& buffer)
{
    for (auto* stage : stages)
        stage->process (buffer);
}
