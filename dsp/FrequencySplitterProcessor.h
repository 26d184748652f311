#pragma once

#include "dsp/AudioProcessorBase.h"

namespace kel
{
class GinParameterCallback;
}

/** The whole signal chain. For now the block passes through unchanged. */
class FrequencySplitterProcessor : public AudioProcessorBase
{
public:
    explicit FrequencySplitterProcessor (kel::GinParameterCallback& callbacks);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (juce::AudioBuffer<float>& buffer) override;

    int bandCount = 1;
};
