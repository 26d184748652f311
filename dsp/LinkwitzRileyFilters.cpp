#include "dsp/LinkwitzRileyFilters.h"

#include <algorithm>
#include <cmath>

namespace
{
int channelsToProcess (const juce::AudioBuffer<float>& input) noexcept
{
    return juce::jmin (input.getNumChannels(), maxFilterChannels);
}

// The channels run in the same loop so that their independent recursions
// overlap; the state lives in locals for the whole block.
template <int numChannels, typename State>
void splitBlock (const CrossoverCutoff& c, State* states, const float* const* in, float* const* low,
                 float* const* high, int numSamples) noexcept
{
    std::array<State, numChannels> s;
    for (int ch = 0; ch < numChannels; ++ch)
        s[(size_t) ch] = states[ch];

    const auto g = c.g, r2 = c.r2, h = c.h, r2PlusG = c.r2PlusG;

    for (int n = 0; n < numSamples; ++n)
    {
        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto& st = s[(size_t) ch];
            const auto yH = (in[ch][n] - r2PlusG * st.s1 - st.s2) * h;
            const auto yB = g * yH + st.s1;
            st.s1 = g * yH + yB;
            const auto yL = g * yB + st.s2;
            st.s2 = g * yB + yL;

            const auto yH2 = (yL - r2PlusG * st.s3 - st.s4) * h;
            const auto yB2 = g * yH2 + st.s3;
            st.s3 = g * yH2 + yB2;
            const auto yL2 = g * yB2 + st.s4;
            st.s4 = g * yB2 + yL2;

            low[ch][n] = yL2;
            high[ch][n] = yL - r2 * yB + yH - yL2;
        }
    }

    for (int ch = 0; ch < numChannels; ++ch)
        states[ch] = s[(size_t) ch];
}

template <int numChannels, typename State>
void allpassBlock (const CrossoverCutoff& c, State* states, const float* const* in, float* const* out,
                   int numSamples) noexcept
{
    std::array<State, numChannels> s;
    for (int ch = 0; ch < numChannels; ++ch)
        s[(size_t) ch] = states[ch];

    const auto g = c.g, r2 = c.r2, h = c.h, r2PlusG = c.r2PlusG;

    for (int n = 0; n < numSamples; ++n)
    {
        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto& st = s[(size_t) ch];
            const auto yH = (in[ch][n] - r2PlusG * st.s1 - st.s2) * h;
            const auto yB = g * yH + st.s1;
            st.s1 = g * yH + yB;
            const auto yL = g * yB + st.s2;
            st.s2 = g * yB + yL;

            out[ch][n] = yL - r2 * yB + yH;
        }
    }

    for (int ch = 0; ch < numChannels; ++ch)
        states[ch] = s[(size_t) ch];
}
} // namespace

void LinkwitzRileySplitFilter::prepare (double sampleRate) noexcept
{
    cutoff.setSampleRate (sampleRate);
    reset();
}

void LinkwitzRileySplitFilter::reset() noexcept
{
    states.fill ({});
}

bool LinkwitzRileySplitFilter::State::isFinite() const noexcept
{
    return std::isfinite (s1) && std::isfinite (s2) && std::isfinite (s3) && std::isfinite (s4);
}

void LinkwitzRileySplitFilter::State::snapToZero() noexcept
{
    for (auto* value : { &s1, &s2, &s3, &s4 })
        if (! (*value < -1.0e-8f || *value > 1.0e-8f))
            *value = 0.0f;
}

void LinkwitzRileySplitFilter::snapToZero() noexcept
{
    for (auto& s : states)
        s.snapToZero();
}

void LinkwitzRileySplitFilter::process (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& low,
                                        juce::AudioBuffer<float>& high) noexcept
{
    const auto numChannels = channelsToProcess (input);
    jassert (low.getNumChannels() >= numChannels && high.getNumChannels() >= numChannels);
    jassert (low.getNumSamples() >= input.getNumSamples() && high.getNumSamples() >= input.getNumSamples());

    const auto* const* in = input.getArrayOfReadPointers();
    auto* const* lowOut = low.getArrayOfWritePointers();
    auto* const* highOut = high.getArrayOfWritePointers();

    if (numChannels == 2)
        splitBlock<2> (cutoff, states.data(), in, lowOut, highOut, input.getNumSamples());
    else if (numChannels == 1)
        splitBlock<1> (cutoff, states.data(), in, lowOut, highOut, input.getNumSamples());

    if (! std::all_of (states.begin(), states.end(), [] (const State& s) { return s.isFinite(); }))
        reset();
}

void LinkwitzRileyAllpassFilter::prepare (double sampleRate) noexcept
{
    cutoff.setSampleRate (sampleRate);
    reset();
}

void LinkwitzRileyAllpassFilter::reset() noexcept
{
    states.fill ({});
}

bool LinkwitzRileyAllpassFilter::State::isFinite() const noexcept
{
    return std::isfinite (s1) && std::isfinite (s2);
}

void LinkwitzRileyAllpassFilter::process (const juce::AudioBuffer<float>& input,
                                          juce::AudioBuffer<float>& output) noexcept
{
    const auto numChannels = channelsToProcess (input);
    jassert (output.getNumChannels() >= numChannels && output.getNumSamples() >= input.getNumSamples());

    const auto* const* in = input.getArrayOfReadPointers();
    auto* const* out = output.getArrayOfWritePointers();

    if (numChannels == 2)
        allpassBlock<2> (cutoff, states.data(), in, out, input.getNumSamples());
    else if (numChannels == 1)
        allpassBlock<1> (cutoff, states.data(), in, out, input.getNumSamples());

    if (! std::all_of (states.begin(), states.end(), [] (const State& s) { return s.isFinite(); }))
        reset();
}
