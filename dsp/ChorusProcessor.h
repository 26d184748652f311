#pragma once

#include "dsp/AudioProcessorBase.h"
#include "dsp/ChorusState.h"
#include "dsp/ChorusTypes.h"

namespace kel
{
class GinParameterCallback;
}

/** A ten-voice modulated delay with saturating feedback and four types. */
class ChorusProcessor : public AudioProcessorBase
{
public:
    /** A chorus of type 0 with the construction defaults; registers nothing. */
    explicit ChorusProcessor (int band);

    /** As above, then registers on the band's parameters, in this order:
        "chorus_feedback", "chorus_frequency", "chorus_depth",
        "chorus_pre_delay", "chorus_type". */
    ChorusProcessor (int band, kel::GinParameterCallback& callbacks);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (juce::AudioBuffer<float>& buffer) override;
    /** Empties the delay lines, and with them the feedback; the LFOs run on. */
    void reset() override;

    // Setters; values are clamped to their parameter ranges, non-finite ones ignored.
    void onFeedbackChanged (float value);
    void onFrequencyChanged (float value);
    void onDepthChanged (float value);
    void onPreDelayChanged (float value);
    void onTypeChanged (float value);

    /** Runs the voices with the lane routines of set (where the processor
        has it; the constructor picks the widest), so that the sets can be
        compared. */
    void useInstructionSet (ChorusInstructionSet set) noexcept { state.lanes = &chorusLaneRoutines (set); }

    const ChorusState& getState() const noexcept { return state; }

private:
    ChorusState state;
};
