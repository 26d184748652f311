/*
 * Connects one band's parameters and audio to its ChorusState. The setters ignore non-finite
 * values and put the rest into the state, where the next process call finds them. process runs the
 * current type's kernel on the buffer, after matching the delay lines to the present feedback and
 * type. prepare fits the lines to the host's rate and empties them.
 */
#include "dsp/ChorusProcessor.h"

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"
#include "dsp/StageSampleRate.h"

#include <cmath>

namespace
{
constexpr float minFeedback = 0.01f;
constexpr float maxFeedback = 0.95f;
constexpr float maxFrequencyHz = 2.0f;
} // namespace

ChorusProcessor::ChorusProcessor (int band) : AudioProcessorBase (band) {}

ChorusProcessor::ChorusProcessor (int band, kel::GinParameterCallback& callbacks) : ChorusProcessor (band)
{
    const auto& ids = getBandParamIds (band);
    // The callbacks hold this, so the processor must stay at its address for as long as they can
    // be called.
    callbacks.addParameterCallback (ids.chorusFeedback, [this] (float v) { onFeedbackChanged (v); });
    callbacks.addParameterCallback (ids.chorusFrequency, [this] (float v) { onFrequencyChanged (v); });
    callbacks.addParameterCallback (ids.chorusDepth, [this] (float v) { onDepthChanged (v); });
    callbacks.addParameterCallback (ids.chorusPreDelay, [this] (float v) { onPreDelayChanged (v); });
    callbacks.addParameterCallback (ids.chorusType, [this] (float v) { onTypeChanged (v); });
}

void ChorusProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The pre-delay range and the line sizes follow the host's rate; the
    // delays, depths and LFO rates stay counted at 44.1 kHz.
    state.sampleRate = stageSampleRate (spec.sampleRate);
    // 20 ms, for example 960 samples at 48 kHz. It is set before sizeLines, which adds it to the
    // length of every line.
    state.maxPreDelaySamples = static_cast<float> (0.02 * state.sampleRate);
    state.sizeLines();
    state.clearLines();
}

void ChorusProcessor::process (juce::AudioBuffer<float>& buffer)
{
    if (buffer.getNumChannels() < 2)
        return;

    // Must come before the kernel, whose reads and writes use the gains adjusted here.
    state.matchLineScales();
    state.kernel (state, buffer);

    // A non-finite value in a line would circulate for ever: start clean.
    if (! state.linesFinite)
        state.clearLines();
}

void ChorusProcessor::reset()
{
    state.clearLines();
}

void ChorusProcessor::onFeedbackChanged (float value)
{
    // Tested before the clamp, since std::clamp would let a NaN through.
    if (! std::isfinite (value))
        return;
    // The lower limit keeps the division below defined and its result at 100 or less.
    state.feedback = std::clamp (value, minFeedback, maxFeedback);
    state.inverseFeedback = 1.0f / state.feedback;
}

void ChorusProcessor::onFrequencyChanged (float value)
{
    if (! std::isfinite (value))
        return;
    state.frequency = std::clamp (value, 0.0f, maxFrequencyHz);
    for (std::size_t i = 0; i < std::min (state.voiceCount, numChorusVoices); ++i)
        state.lfos[i].frequency = state.frequency;
}

void ChorusProcessor::onDepthChanged (float value)
{
    if (std::isfinite (value))
        state.depth = std::clamp (value, 0.0f, 1.0f);
}

void ChorusProcessor::onPreDelayChanged (float value)
{
    if (std::isfinite (value))
        state.preDelay = std::clamp (value, 0.0f, 1.0f);
}

void ChorusProcessor::onTypeChanged (float value)
{
    if (std::isfinite (value))
        setUpChorusType (state, chorusTypeOf (value));
}
