#pragma once

#include "dsp/AudioProcessorBase.h"
#include "dsp/LinkwitzRileyFilters.h"

namespace kel
{
class GinParameterCallback;
}
class IEndPointAccess;

/** A node of the band splitter's tree: splits its input at one crossover
    frequency (band `index`'s upper frequency) and passes the high part, then
    the low part, on to its two children. The input is only read. */
class LwrProcessor : public AudioProcessorBase
{
public:
    LwrProcessor (int crossover, kel::GinParameterCallback& callbacks, IEndPointAccess& endPoints);

    void setFrequency (float hertz);
    float getFrequencyInUse() const noexcept { return filter.getCutoffFrequency(); }

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (juce::AudioBuffer<float>& buffer) override;
    /** Clears the filter; the children are reset by their owners. */
    void reset() override;

private:
    LinkwitzRileySplitFilter filter;
    AudioProcessorBase* const lowChild;
    AudioProcessorBase* const highChild;
    juce::AudioBuffer<float> lowBuffer, highBuffer;
};
