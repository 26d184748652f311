/*
 * Runs the inner stage only while the band count exceeds this band's index. A block that bypasses
 * it sets `skipped`, which processResumed receives with the next block that does run.
 */
#pragma once

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"
#include "dsp/AudioProcessorBase.h"
#include "dsp/ResumedStage.h"

/** Leaves the buffer untouched when the band lies at or above the band count
    ("global_band_count"). */
template <typename Inner>
class BandCountBypassProcessor final : public AudioProcessorBase
{
public:
    BandCountBypassProcessor (int band, kel::GinParameterCallback& callbacks)
        : AudioProcessorBase (band), inner (band, callbacks)
    {
        callbacks.addParameterSetter (globalBandCountId, bandCount);
    }

    void prepare (const juce::dsp::ProcessSpec& spec) override { inner.prepare (spec); }
    void reset() override { inner.reset(); }

    void process (juce::AudioBuffer<float>& buffer) override
    {
        /* Indices start at 0: with a count of 3, bands 0 to 2 run and band 3 upwards is bypassed. */
        if (bandCount > index)
            processResumed (inner, skipped, buffer);
        else
            skipped = true;
    }

private:
    Inner inner;
    int bandCount = numBands;
    bool skipped = false;
};
