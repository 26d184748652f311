#pragma once

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"
#include "dsp/AudioProcessorBase.h"
#include "dsp/ResumedStage.h"

/** Runs the inner stage only while the band parameter in position `key` of
    the band's row is on; otherwise the buffer is left untouched. The inner
    stage is prepared either way, so switching on needs no prepare, and it
    resumes from cleared state. */
template <typename Inner, int key>
class EnabledProcessor final : public AudioProcessorBase
{
public:
    EnabledProcessor (int band, kel::GinParameterCallback& callbacks)
        : AudioProcessorBase (band), inner (band, callbacks)
    {
        callbacks.addParameterSetter (getBandParamIds (band).byKey (key), enabled);
    }

    void prepare (const juce::dsp::ProcessSpec& spec) override { inner.prepare (spec); }
    void reset() override { inner.reset(); }

    void process (juce::AudioBuffer<float>& buffer) override
    {
        if (enabled)
            processResumed (inner, skipped, buffer);
        else
            skipped = true;
    }

private:
    Inner inner;
    bool enabled = true;
    bool skipped = false;
};
