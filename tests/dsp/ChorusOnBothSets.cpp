/*
 * Prepares one chorus, copies it, and then passes every setting to both, so that any difference in
 * output comes from the instruction set alone.
 */
#include "ChorusOnBothSets.h"

#include "StageTestSupport.h"

namespace
{
ChorusProcessor preparedChorus (int type, float preDelay, double sampleRate)
{
    ChorusProcessor chorus (0);
    chorus.onFeedbackChanged (0.9f);
    chorus.onDepthChanged (1.0f);
    chorus.onPreDelayChanged (preDelay);
    chorus.onFrequencyChanged (2.0f);
    chorus.onTypeChanged (static_cast<float> (type));
    chorus.prepare (stereoSpec (sampleRate));
    return chorus;
}
} // namespace

// The copy relies on plain being declared before wide, and is taken after prepare so that both
// share the same random modulation. The instruction sets are chosen last, one for each.
ChorusOnBothSets::ChorusOnBothSets (int type, float preDelay, double sampleRate)
    : plain (preparedChorus (type, preDelay, sampleRate)), wide (plain)
{
    plain.useInstructionSet (ChorusInstructionSet::plain);
    wide.useInstructionSet (ChorusInstructionSet::avx2);
}

void ChorusOnBothSets::set (float feedback, float depth, float preDelay, float frequency)
{
    for (auto* chorus : { &plain, &wide })
    {
        chorus->onFeedbackChanged (feedback);
        chorus->onDepthChanged (depth);
        chorus->onPreDelayChanged (preDelay);
        chorus->onFrequencyChanged (frequency);
    }
}

void ChorusOnBothSets::setType (int type)
{
    for (auto* chorus : { &plain, &wide })
        chorus->onTypeChanged (static_cast<float> (type));
}
