#pragma once

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"
#include "dsp/AudioProcessorBase.h"
#include "dsp/BufferHelpers.h"
#include "dsp/ResumedStage.h"

/** Silences the band while another band is soloed ("global_band_solo";
    -1 = no solo). A solo of a band beyond the band count silences them all. */
template <typename Inner>
class SoloProcessor final : public AudioProcessorBase
{
public:
    SoloProcessor (int band, kel::GinParameterCallback& callbacks) : AudioProcessorBase (band), inner (band, callbacks)
    {
        callbacks.addParameterSetter (globalBandSoloId, soloBand);
    }

    void prepare (const juce::dsp::ProcessSpec& spec) override { inner.prepare (spec); }
    void reset() override { inner.reset(); }

    void process (juce::AudioBuffer<float>& buffer) override
    {
        if (soloBand != -1 && soloBand != index)
        {
            silence (buffer);
            skipped = true;
        }
        else
        {
            processResumed (inner, skipped, buffer);
        }
    }

private:
    Inner inner;
    int soloBand = -1;
    bool skipped = false;
};
