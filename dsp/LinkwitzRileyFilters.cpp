#include "dsp/LinkwitzRileyFilters.h"

#include <algorithm>
#include <cmath>

namespace
{
int channelsToProcess (const juce::AudioBuffer<float>& input) noexcept
{
    return juce::jmin (input.getNumChannels(), maxFilterChannels);
}

/** Both channels' samples side by side in one SIMD register (lanes 0 and 1;
    lanes 2 and 3 stay 0), so that one instruction advances both channels'
    recursions. GCC and Clang vector extensions: plain SSE on x86-64. */
using Lanes = float __attribute__ ((vector_size (16)));

inline Lanes broadcast (float value) noexcept
{
    return Lanes { value, value, value, value };
}

/** A section's coefficients, each repeated in every lane. */
struct LaneCoefficients
{
    Lanes b1, a1, b2, a21, lowX, lowS1, lowS2, allpassX, allpassS1, allpassS2;
};

inline LaneCoefficients toLanes (const SectionCoefficients& c) noexcept
{
    return { broadcast (c.b1),        broadcast (c.a1),       broadcast (c.b2),    broadcast (c.a21),
             broadcast (c.lowX),      broadcast (c.lowS1),    broadcast (c.lowS2), broadcast (c.allpassX),
             broadcast (c.allpassS1), broadcast (c.allpassS2) };
}

template <int numChannels>
inline Lanes load (const float* const* channels, int n) noexcept
{
    if constexpr (numChannels == 2)
        return Lanes { channels[0][n], channels[1][n], 0.0f, 0.0f };
    else
        return Lanes { channels[0][n], 0.0f, 0.0f, 0.0f };
}

template <int numChannels>
inline void store (float* const* channels, int n, Lanes value) noexcept
{
    channels[0][n] = value[0];
    if constexpr (numChannels == 2)
        channels[1][n] = value[1];
}

/** One state variable of both channels' states, in lanes 0 and 1. */
template <typename State>
inline Lanes gather (const std::array<State, maxFilterChannels>& states, float State::*variable) noexcept
{
    return Lanes { states[0].*variable, states[1].*variable, 0.0f, 0.0f };
}

template <typename State>
inline void scatter (std::array<State, maxFilterChannels>& states, float State::*variable, Lanes value) noexcept
{
    states[0].*variable = value[0];
    states[1].*variable = value[1];
}

// One sample through one section: its outputs from the input and the state
// before the update, then the update (see SectionCoefficients).
inline Lanes lowOutput (const LaneCoefficients& c, Lanes x, Lanes s1, Lanes s2) noexcept
{
    return c.lowX * x + (c.lowS1 * s1 + c.lowS2 * s2);
}

inline Lanes allpassOutput (const LaneCoefficients& c, Lanes x, Lanes s1, Lanes s2) noexcept
{
    return c.allpassX * x + (c.allpassS1 * s1 + c.allpassS2 * s2);
}

inline void advance (const LaneCoefficients& c, Lanes x, Lanes& s1, Lanes& s2) noexcept
{
    const auto next1 = (s1 + c.b1 * x) - (c.a1 * s1 + c.b1 * s2);
    const auto next2 = (s2 + c.b2 * x) + (c.a21 * s1 - c.b2 * s2);
    s1 = next1;
    s2 = next2;
}
} // namespace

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

void LinkwitzRileySplitFilter::prepare (double sampleRate) noexcept
{
    cutoff.setSampleRate (sampleRate);
    reset();
}

void LinkwitzRileySplitFilter::reset() noexcept
{
    states.fill ({});
}

void LinkwitzRileySplitFilter::snapToZero() noexcept
{
    for (auto& s : states)
        s.snapToZero();
}

// Coefficients and state live in registers for the whole block. The two
// sections are alike, so they share the register: lanes 0 and 1 hold the
// first section's channels at sample n, lanes 2 and 3 the second's at
// n - 1, whose input is the first section's low output of the step before.
// Each lane computes what a section of its own would. The high output is
// the first section's allpass minus the low output.
template <int numChannels>
void LinkwitzRileySplitFilter::splitBlock (const float* const* in, float* const* low, float* const* high,
                                           int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    const auto c = toLanes (cutoff.getCoefficients());
    const Lanes first1 = gather (states, &State::s1), first2 = gather (states, &State::s2);
    const Lanes second1 = gather (states, &State::s3), second2 = gather (states, &State::s4);
    Lanes s1 = __builtin_shufflevector (first1, second1, 0, 1, 4, 5);
    Lanes s2 = __builtin_shufflevector (first2, second2, 0, 1, 4, 5);

    // Advances the lanes that hold a section's sample: 0 and 1, 2 and 3, or all.
    const auto step = [&] (Lanes x, bool firstSection, bool secondSection) {
        auto next1 = s1, next2 = s2;
        advance (c, x, next1, next2);
        if (firstSection && secondSection)
        {
            s1 = next1;
            s2 = next2;
        }
        else if (firstSection)
        {
            s1 = __builtin_shufflevector (next1, s1, 0, 1, 6, 7);
            s2 = __builtin_shufflevector (next2, s2, 0, 1, 6, 7);
        }
        else
        {
            s1 = __builtin_shufflevector (s1, next1, 0, 1, 6, 7);
            s2 = __builtin_shufflevector (s2, next2, 0, 1, 6, 7);
        }
    };
    const auto storeSecond = [&] (int n, Lanes outputs, Lanes allpass) {
        const Lanes secondLow = __builtin_shufflevector (outputs, outputs, 2, 3, 2, 3);
        store<numChannels> (low, n, secondLow);
        store<numChannels> (high, n, allpass - secondLow);
    };

    // Sample 0 through the first section only.
    Lanes x = load<numChannels> (in, 0);
    Lanes outputs = lowOutput (c, x, s1, s2);
    Lanes allpass = allpassOutput (c, x, s1, s2);
    step (x, true, false);

    for (int n = 1; n < numSamples; ++n)
    {
        x = __builtin_shufflevector (load<numChannels> (in, n), outputs, 0, 1, 4, 5);
        const Lanes nextOutputs = lowOutput (c, x, s1, s2);
        const Lanes nextAllpass = allpassOutput (c, x, s1, s2);
        step (x, true, true);
        storeSecond (n - 1, nextOutputs, allpass);
        outputs = nextOutputs;
        allpass = nextAllpass;
    }

    // The last sample through the second section.
    x = __builtin_shufflevector (Lanes {}, outputs, 0, 1, 4, 5);
    storeSecond (numSamples - 1, lowOutput (c, x, s1, s2), allpass);
    step (x, false, true);

    scatter (states, &State::s1, s1);
    scatter (states, &State::s2, s2);
    scatter (states, &State::s3, __builtin_shufflevector (s1, s1, 2, 3, 2, 3));
    scatter (states, &State::s4, __builtin_shufflevector (s2, s2, 2, 3, 2, 3));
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
        splitBlock<2> (in, lowOut, highOut, input.getNumSamples());
    else if (numChannels == 1)
        splitBlock<1> (in, lowOut, highOut, input.getNumSamples());

    if (! std::all_of (states.begin(), states.end(), [] (const State& s) { return s.isFinite(); }))
        reset();
}

bool LinkwitzRileyAllpassFilter::State::isFinite() const noexcept
{
    return std::isfinite (s1) && std::isfinite (s2);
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

// A cascade of allpasses runs in one loop: the filters' recursions are
// independent of each other, so they overlap instead of each waiting for its
// own previous sample in a pass of its own.
template <int numChannels, int numFilters>
void LinkwitzRileyAllpassFilter::cascadeBlock (LinkwitzRileyAllpassFilter* filters, const float* const* in,
                                               float* const* out, int numSamples) noexcept
{
    struct Section
    {
        LaneCoefficients c;
        Lanes s1, s2;
    };

    auto makeSection = [filters] (int f) {
        return Section { toLanes (filters[f].cutoff.getCoefficients()), gather (filters[f].states, &State::s1),
                         gather (filters[f].states, &State::s2) };
    };
    std::array<Section, (size_t) numFilters> sections;
    for (int f = 0; f < numFilters; ++f)
        sections[(size_t) f] = makeSection (f);

    for (int n = 0; n < numSamples; ++n)
    {
        auto x = load<numChannels> (in, n);
        for (auto& section : sections)
        {
            const auto y = allpassOutput (section.c, x, section.s1, section.s2);
            advance (section.c, x, section.s1, section.s2);
            x = y;
        }
        store<numChannels> (out, n, x);
    }

    for (int f = 0; f < numFilters; ++f)
    {
        scatter (filters[f].states, &State::s1, sections[(size_t) f].s1);
        scatter (filters[f].states, &State::s2, sections[(size_t) f].s2);
    }
}

template <int numChannels>
void LinkwitzRileyAllpassFilter::cascadeBlock (LinkwitzRileyAllpassFilter* filters, std::size_t numFilters,
                                               const float* const* in, float* const* out, int numSamples) noexcept
{
    // Up to three filters per loop, the most a band runs; further ones in
    // further loops, in place.
    for (std::size_t first = 0; first < numFilters; first += 3, in = out)
    {
        switch (std::min<std::size_t> (3, numFilters - first))
        {
            case 1:
                cascadeBlock<numChannels, 1> (filters + first, in, out, numSamples);
                break;
            case 2:
                cascadeBlock<numChannels, 2> (filters + first, in, out, numSamples);
                break;
            default:
                cascadeBlock<numChannels, 3> (filters + first, in, out, numSamples);
                break;
        }
    }
}

void LinkwitzRileyAllpassFilter::process (const juce::AudioBuffer<float>& input,
                                          juce::AudioBuffer<float>& output) noexcept
{
    processCascade (this, 1, input, output);
}

void LinkwitzRileyAllpassFilter::processCascade (LinkwitzRileyAllpassFilter* filters, std::size_t numFilters,
                                                 const juce::AudioBuffer<float>& input,
                                                 juce::AudioBuffer<float>& output) noexcept
{
    const auto numChannels = channelsToProcess (input);
    jassert (output.getNumChannels() >= numChannels && output.getNumSamples() >= input.getNumSamples());

    const auto* const* in = input.getArrayOfReadPointers();
    auto* const* out = output.getArrayOfWritePointers();

    if (numChannels == 2)
        cascadeBlock<2> (filters, numFilters, in, out, input.getNumSamples());
    else if (numChannels == 1)
        cascadeBlock<1> (filters, numFilters, in, out, input.getNumSamples());

    for (std::size_t f = 0; f < numFilters; ++f)
    {
        auto& filter = filters[f];
        if (! std::all_of (filter.states.begin(), filter.states.end(), [] (const State& s) { return s.isFinite(); }))
            filter.reset();
    }
}
