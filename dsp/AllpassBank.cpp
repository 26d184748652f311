/*
 * Runs each band's share of one flat filter array on that band's signal and leaves the result in
 * its band buffer. An endpoint only forwards its band number to processBand, while cutoffs arrive
 * through parameter callbacks that call setFrequency. Both rely on allpassGroupRanges: a filter's
 * place within its band's range is also the number of the crossover it follows.
 */
#include "dsp/AllpassBank.h"

#include "core/GinParameterCallback.h"
#include "dsp/BufferHelpers.h"

void AllpassEndpoint::process (juce::AudioBuffer<float>& buffer)
{
    bank->processBand (index, buffer);
}

AllpassBank::AllpassBank (juce::AudioBuffer<float>* bandBuffers_, kel::GinParameterCallback& callbacks)
    : bandBuffers (bandBuffers_),
      endpoints { { AllpassEndpoint (0, *this), AllpassEndpoint (1, *this), AllpassEndpoint (2, *this),
                    AllpassEndpoint (3, *this), AllpassEndpoint (4, *this) } }
{
    // The callbacks capture this and the endpoints hold the same address, so the bank must not
    // move while either is in use.
    for (std::size_t k = 0; k < (std::size_t) numBands; ++k)
        callbacks.addParameterCallback (getBandParamIds ((int) k).highFrequency,
                                        [this, k] (float v) { setFrequency (k, v); });
}

void AllpassBank::setFrequency (std::size_t crossover, float hertz)
{
    // Crossover 1 reaches filter 2 (band 3) and filter 4 (band 4); crossovers 3 and 4 fit no range
    // and change nothing.
    for (const auto& range : allpassGroupRanges)
        if (range.begin + crossover < range.end)
            filters[range.begin + crossover].setCutoffFrequency (hertz);
}

void AllpassBank::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto& filter : filters)
        filter.prepare (spec.sampleRate);
}

void AllpassBank::reset() noexcept
{
    for (auto& filter : filters)
        filter.reset();
}

void AllpassBank::resetBand (int band) noexcept
{
    const auto range = allpassGroupRanges[(std::size_t) band];
    for (auto filter = range.begin; filter < range.end; ++filter)
        filters[filter].reset();
}

void AllpassBank::processBand (int band, const juce::AudioBuffer<float>& input)
{
    auto& output = bandBuffers[band];
    const auto numSamples = input.getNumSamples();
    fitToBlock (output, input.getNumChannels(), numSamples);

    const auto range = allpassGroupRanges[(std::size_t) band];
    // Bands 0 and 1 have no filters, but their samples must still reach the band buffer.
    if (range.begin == range.end)
    {
        for (int ch = 0; ch < input.getNumChannels(); ++ch)
            juce::FloatVectorOperations::copy (output.getWritePointer (ch), input.getReadPointer (ch), numSamples);
        return;
    }

    // No snapping of small state values after each block: it would make the
    // output depend on where the blocks start, and the processor already
    // flushes denormals for the whole block.
    LinkwitzRileyAllpassFilter::processCascade (filters.data() + range.begin, range.end - range.begin, input, output);
}
