/*
 * Turns each stereo sample pair into mid and side, weights the two against each other, and turns
 * them back into left and right with the balance's gain and the pan applied. The balance is read
 * once per block, while the pan goes through the panner, which delivers its gains piece by piece.
 */
#include "dsp/MidSideProcessor.h"

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"
#include "dsp/StageSampleRate.h"

#include <algorithm>
#include <array>
#include <cmath>

MidSideProcessor::MidSideProcessor (int band) : AudioProcessorBase (band) {}

MidSideProcessor::MidSideProcessor (int band, kel::GinParameterCallback& callbacks) : MidSideProcessor (band)
{
    const auto& ids = getBandParamIds (band);
    callbacks.addParameterSetter (ids.midSideBalance, balance);
    callbacks.addParameterCallback (ids.midSidePan, [this] (float value) { setPan (value); });
}

void MidSideProcessor::setPan (float value)
{
    // Maps 0..1 onto the panner's -1..1, so 0.25 becomes -0.5.
    if (std::isfinite (value))
        panner.setPan (2.0f * value - 1.0f);
}

void MidSideProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    panner.prepare (stageSampleRate (spec.sampleRate));
}

void MidSideProcessor::reset()
{
    panner.reset();
}

void MidSideProcessor::process (juce::AudioBuffer<float>& buffer)
{
    if (buffer.getNumChannels() < 2)
        return;

    const float w = std::isfinite (balance) ? std::clamp (balance, 0.0f, 1.0f) : 0.5f;
    // The two weights add up to 2. At w = 0.5 both are 1; at w = 1 mid gets 0.5 and side 1.5, so
    // an unpanned left 1, right 0 becomes about 2 and -1 after the gain of 10^0.3.
    const float midWeight = 1.0f - w + 0.5f;
    const float sideWeight = w + 0.5f;
    const float gain = std::pow (10.0f, 0.3f * w); // 0 dB at w = 0, +3 dB at 0.5, +6 dB at 1

    // One pass over each piece of the block: the balance's weights and gain,
    // then the pan's gains (1 where the buffer is not stereo, which is not
    // panned).
    const bool panned = buffer.getNumChannels() == 2;
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    constexpr std::size_t piece = 64;
    std::array<float, piece> leftPan, rightPan;
    if (! panned)
    {
        leftPan.fill (1.0f);
        rightPan.fill (1.0f);
    }
    const auto numSamples = static_cast<std::size_t> (buffer.getNumSamples());
    for (std::size_t start = 0; start < numSamples; start += piece)
    {
        // The last piece may be shorter: 150 samples run as 64, 64 and 22.
        const auto n = std::min (piece, numSamples - start);
        if (panned)
            panner.fill (leftPan.data(), rightPan.data(), n);
        float* l = left + start;
        float* r = right + start;
        for (std::size_t k = 0; k < n; ++k)
        {
            const float mid = (l[k] + r[k]) * 0.5f;
            const float side = (l[k] - r[k]) * 0.5f;
            l[k] = (midWeight * mid + sideWeight * side) * gain * leftPan[k];
            r[k] = (midWeight * mid - sideWeight * side) * gain * rightPan[k];
        }
    }
    buffer.setNotClear();
}
