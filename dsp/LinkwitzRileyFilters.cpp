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

/** A section's coefficients, each repeated in every lane, or one section's
    in lanes 0 and 1 and another's in lanes 2 and 3. */
struct LaneCoefficients
{
    Lanes b1, a1, b2, a21, lowX, lowS1, lowS2, allpassX, allpassS1, allpassS2;
};

inline LaneCoefficients toLanes (const SectionCoefficients& c, const SectionCoefficients& upper) noexcept
{
    const auto lanes = [&] (float SectionCoefficients::*value) {
        return Lanes { c.*value, c.*value, upper.*value, upper.*value };
    };
    using S = SectionCoefficients;
    return { lanes (&S::b1),    lanes (&S::a1),    lanes (&S::b2),       lanes (&S::a21),       lanes (&S::lowX),
             lanes (&S::lowS1), lanes (&S::lowS2), lanes (&S::allpassX), lanes (&S::allpassS1), lanes (&S::allpassS2) };
}

inline LaneCoefficients toLanes (const SectionCoefficients& c) noexcept
{
    return toLanes (c, c);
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

/** Lanes 0 and 1 of a, then lanes 0 and 1 of b. */
inline Lanes lowHalves (Lanes a, Lanes b) noexcept
{
    return __builtin_shufflevector (a, b, 0, 1, 4, 5);
}

/** Lanes 0 and 1 of low, lanes 2 and 3 of high. */
inline Lanes joined (Lanes low, Lanes high) noexcept
{
    return __builtin_shufflevector (low, high, 0, 1, 6, 7);
}

/** Lanes 2 and 3 of v in lanes 0 and 1. */
inline Lanes highHalf (Lanes v) noexcept
{
    return __builtin_shufflevector (v, v, 2, 3, 2, 3);
}

/** Two sections in series in one register, so that one pass of the section
    arithmetic serves both: lanes 0 and 1 hold the first section's channels
    at sample n, lanes 2 and 3 the second's at n - 1, whose input is the
    first section's output of the step before. Each lane computes what a
    section of its own would. */
struct SectionPair
{
    enum class Sections
    {
        first,
        second,
        both
    };

    /** The sections' coefficients and states, the first's in lanes 0 and 1. */
    SectionPair (const SectionCoefficients& first, const SectionCoefficients& second, Lanes firstS1, Lanes firstS2,
                 Lanes secondS1, Lanes secondS2) noexcept
        : c (toLanes (first, second)), s1 (lowHalves (firstS1, secondS1)), s2 (lowHalves (firstS2, secondS2))
    {
    }

    /** The pair's input: fresh samples in lanes 0 and 1, the first
        section's outputs of the step before (lanes 0 and 1 of previous) in
        lanes 2 and 3. */
    static Lanes input (Lanes fresh, Lanes previous) noexcept { return lowHalves (fresh, previous); }

    /** Advances the lanes of the sections that take a sample in this step. */
    void step (Lanes x, Sections which) noexcept
    {
        auto next1 = s1, next2 = s2;
        advance (c, x, next1, next2);
        s1 = which == Sections::first ? joined (next1, s1) : which == Sections::second ? joined (s1, next1) : next1;
        s2 = which == Sections::first ? joined (next2, s2) : which == Sections::second ? joined (s2, next2) : next2;
    }

    LaneCoefficients c;
    Lanes s1, s2;
};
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

// Coefficients and state live in registers for the whole block, the two
// alike sections side by side (see SectionPair). The high output is the
// first section's allpass minus the low output.
template <int numChannels>
void LinkwitzRileySplitFilter::splitBlock (const float* const* in, float* const* low, float* const* high,
                                           int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    using Sections = SectionPair::Sections;
    const auto& coefficients = cutoff.getCoefficients();
    SectionPair pair (coefficients, coefficients, gather (states, &State::s1), gather (states, &State::s2),
                      gather (states, &State::s3), gather (states, &State::s4));
    const auto storeSecond = [&] (int n, Lanes outputs, Lanes allpass) {
        const Lanes secondLow = highHalf (outputs);
        store<numChannels> (low, n, secondLow);
        store<numChannels> (high, n, allpass - secondLow);
    };

    // Sample 0 through the first section only, the last sample through the
    // second only.
    Lanes x = load<numChannels> (in, 0);
    Lanes outputs = lowOutput (pair.c, x, pair.s1, pair.s2);
    Lanes allpass = allpassOutput (pair.c, x, pair.s1, pair.s2);
    pair.step (x, Sections::first);
    for (int n = 1; n < numSamples; ++n)
    {
        x = SectionPair::input (load<numChannels> (in, n), outputs);
        const Lanes nextOutputs = lowOutput (pair.c, x, pair.s1, pair.s2);
        const Lanes nextAllpass = allpassOutput (pair.c, x, pair.s1, pair.s2);
        pair.step (x, Sections::both);
        storeSecond (n - 1, nextOutputs, allpass);
        outputs = nextOutputs;
        allpass = nextAllpass;
    }
    x = SectionPair::input (Lanes {}, outputs);
    storeSecond (numSamples - 1, lowOutput (pair.c, x, pair.s1, pair.s2), allpass);
    pair.step (x, Sections::second);

    scatter (states, &State::s1, pair.s1);
    scatter (states, &State::s2, pair.s2);
    scatter (states, &State::s3, highHalf (pair.s1));
    scatter (states, &State::s4, highHalf (pair.s2));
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
// own previous sample in a pass of its own. The first two filters of a
// cascade share a register (see SectionPair); a third follows in one of its
// own.
template <int numChannels, int numFilters>
void LinkwitzRileyAllpassFilter::cascadeBlock (LinkwitzRileyAllpassFilter* filters, const float* const* in,
                                               float* const* out, int numSamples) noexcept
{
    static_assert (numFilters >= 1 && numFilters <= 3);
    const auto coefficients = [filters] (int f) -> const SectionCoefficients& {
        return filters[f].cutoff.getCoefficients();
    };
    const auto s1Of = [filters] (int f) { return gather (filters[f].states, &State::s1); };
    const auto s2Of = [filters] (int f) { return gather (filters[f].states, &State::s2); };

    if constexpr (numFilters == 1)
    {
        const auto c = toLanes (coefficients (0));
        auto s1 = s1Of (0), s2 = s2Of (0);
        for (int n = 0; n < numSamples; ++n)
        {
            const auto x = load<numChannels> (in, n);
            const auto y = allpassOutput (c, x, s1, s2);
            advance (c, x, s1, s2);
            store<numChannels> (out, n, y);
        }
        scatter (filters[0].states, &State::s1, s1);
        scatter (filters[0].states, &State::s2, s2);
    }
    else
    {
        if (numSamples <= 0)
            return;

        using Sections = SectionPair::Sections;
        SectionPair pair (coefficients (0), coefficients (1), s1Of (0), s2Of (0), s1Of (1), s2Of (1));
        constexpr int third = numFilters - 1; // used when there are three
        const auto thirdC = toLanes (coefficients (third));
        auto thirdS1 = s1Of (third), thirdS2 = s2Of (third);

        // The pair's second filter's outputs, through the third filter.
        const auto finish = [&] (int n, Lanes outputs) {
            auto y = highHalf (outputs);
            if constexpr (numFilters == 3)
            {
                const auto z = allpassOutput (thirdC, y, thirdS1, thirdS2);
                advance (thirdC, y, thirdS1, thirdS2);
                y = z;
            }
            store<numChannels> (out, n, y);
        };

        // Sample 0 through the first filter only, the last sample through
        // the second only.
        Lanes x = load<numChannels> (in, 0);
        Lanes outputs = allpassOutput (pair.c, x, pair.s1, pair.s2);
        pair.step (x, Sections::first);
        for (int n = 1; n < numSamples; ++n)
        {
            x = SectionPair::input (load<numChannels> (in, n), outputs);
            outputs = allpassOutput (pair.c, x, pair.s1, pair.s2);
            pair.step (x, Sections::both);
            finish (n - 1, outputs);
        }
        x = SectionPair::input (Lanes {}, outputs);
        finish (numSamples - 1, allpassOutput (pair.c, x, pair.s1, pair.s2));
        pair.step (x, Sections::second);

        scatter (filters[0].states, &State::s1, pair.s1);
        scatter (filters[0].states, &State::s2, pair.s2);
        scatter (filters[1].states, &State::s1, highHalf (pair.s1));
        scatter (filters[1].states, &State::s2, highHalf (pair.s2));
        if constexpr (numFilters == 3)
        {
            scatter (filters[2].states, &State::s1, thirdS1);
            scatter (filters[2].states, &State::s2, thirdS2);
        }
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
