/*
 * Cuts the incoming block into chunks of the prepared size and sends each through activeRoot. With
 * several bands the root is a crossover: its high side goes to an allpass bank endpoint, its low
 * side to the next crossover down, until crossover 0 feeds bands 0 and 1. The split signals are
 * then picked up from bandBuffers, run through their band chains and summed. bandCount and
 * activeRoot must describe the same count whenever a chunk is processed.
 */
#include "dsp/FrequencySplitterProcessor.h"

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"
#include "dsp/LinkwitzRileyFilters.h"

#include <cmath>

namespace
{
int toBandCount (float value)
{
    // Clamps before truncating, so 3.9 gives 3, 0 gives 1 and 9 gives 5. Callers reject NaN first.
    return (int) juce::jlimit (1.0f, (float) numBands, value);
}
} // namespace

FrequencySplitterProcessor::FrequencySplitterProcessor (kel::GinParameterCallback& callbacks)
    : AudioProcessorBase (-1),
      allpassBank (bandBuffers.data(), callbacks),
      bandChains { { BandChain (0, callbacks), BandChain (1, callbacks), BandChain (2, callbacks),
                     BandChain (3, callbacks), BandChain (4, callbacks) } },
      crossovers { { LwrProcessor (0, callbacks, *this), LwrProcessor (1, callbacks, *this),
                     LwrProcessor (2, callbacks, *this), LwrProcessor (3, callbacks, *this) } },
      activeRoot (&bandChains[0])
{
    // Both callbacks use the same finite test and toBandCount, so bandCount and the root agree
    // once both have run.
    callbacks.addParameterCallback (globalBandCountId, [this] (float v) { setBandCount (v); });
    callbacks.addParameterCallback (globalBandCountId, [this] (float v) { onBandCountChanged (v); });
}

AudioProcessorBase* FrequencySplitterProcessor::getLowEndPoint (int crossover)
{
    if (crossover == 0)
        return &allpassBank.getEndpoint (0);

    // With four bands the root is crossover 2: its low side enters crossover 1, whose low side
    // enters crossover 0.
    return &crossovers[(size_t) crossover - 1];
}

AudioProcessorBase* FrequencySplitterProcessor::getHighEndPoint (int crossover)
{
    return &allpassBank.getEndpoint (crossover + 1);
}

void FrequencySplitterProcessor::setBandCount (float value)
{
    if (std::isfinite (value))
        bandCount = toBandCount (value);
}

void FrequencySplitterProcessor::onBandCountChanged (float value)
{
    if (! std::isfinite (value))
        return;

    const auto n = toBandCount (value);
    activeRoot = n == 1 ? static_cast<AudioProcessorBase*> (&bandChains[0]) : &crossovers[(size_t) n - 2];

    // Band b runs below crossovers b - 1 and up: those above the old root,
    // and the bands above the old count, were idle until now.
    for (int band = treeBandCount; band < n; ++band)
    {
        // Going from 2 to 4 bands clears chains 2 and 3 and crossovers 1 and 2. The loop starts at
        // the old count, at least 1, so band - 1 is a valid index; a falling count clears nothing.
        bandChains[(size_t) band].reset();
        crossovers[(size_t) band - 1].reset();
        allpassBank.resetBand (band);
    }
    treeBandCount = n;
}

void FrequencySplitterProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    // A block size of at least 1 keeps the chunk loop in process advancing and leaves 0 to mean
    // "not prepared".
    const juce::dsp::ProcessSpec chainSpec { spec.sampleRate, juce::jmax (1u, spec.maximumBlockSize),
                                             (juce::uint32) juce::jlimit (1, maxFilterChannels,
                                                                          (int) spec.numChannels) };

    for (auto& chain : bandChains)
        chain.prepare (chainSpec);

    for (auto& crossover : crossovers)
        crossover.prepare (chainSpec);

    allpassBank.prepare (chainSpec);

    for (auto& buffer : bandBuffers)
        buffer.setSize ((int) chainSpec.numChannels, (int) chainSpec.maximumBlockSize);

    preparedChannels = (int) chainSpec.numChannels;
    preparedBlockSize = (int) chainSpec.maximumBlockSize;
}

void FrequencySplitterProcessor::reset()
{
    for (auto& chain : bandChains)
        chain.reset();

    for (auto& crossover : crossovers)
        crossover.reset();

    allpassBank.reset();
}

void FrequencySplitterProcessor::process (juce::AudioBuffer<float>& buffer)
{
    if (preparedBlockSize == 0 || buffer.getNumChannels() < preparedChannels)
        return;

    const auto numSamples = buffer.getNumSamples();
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        // Refers to the caller's samples without copying them, so results land in place. 1200
        // samples prepared for 512 run as 512, 512 and 176.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), preparedChannels, start,
                                        juce::jmin (preparedBlockSize, numSamples - start));
        processChunk (block);
    }
}

void FrequencySplitterProcessor::processChunk (juce::AudioBuffer<float>& block)
{
    activeRoot->process (block);

    if (bandCount == 1)
        return;

    // The input has been split by now, so the block can be emptied to collect the sum.
    block.clear();

    for (int b = 0; b < bandCount; ++b)
    {
        auto& bandBuffer = bandBuffers[(size_t) b];
        bandChains[(size_t) b].process (bandBuffer);

        for (int ch = 0; ch < block.getNumChannels(); ++ch)
            block.addFrom (ch, 0, bandBuffer, ch, 0, block.getNumSamples());
    }
}
