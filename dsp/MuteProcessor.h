/*
 * Puts a mute switch around an inner stage. While muted, the inner stage does not run at all, and
 * the skipped flag makes processResumed reset it before its first block after unmuting.
 */
#pragma once

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"
#include "dsp/AudioProcessorBase.h"
#include "dsp/BufferHelpers.h"
#include "dsp/ResumedStage.h"

/** Silences the band while its "mute" is on. */
template <typename Inner>
class MuteProcessor final : public AudioProcessorBase
{
public:
    MuteProcessor (int band, kel::GinParameterCallback& callbacks) : AudioProcessorBase (band), inner (band, callbacks)
    {
        callbacks.addParameterSetter (getBandParamIds (band).mute, muted);
    }

    void prepare (const juce::dsp::ProcessSpec& spec) override { inner.prepare (spec); }
    void reset() override { inner.reset(); }

    void process (juce::AudioBuffer<float>& buffer) override
    {
        if (muted)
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
    /* Starts on, so the band stays silent until the registered setter stores false here. */
    bool muted = true;
    bool skipped = false;
};
