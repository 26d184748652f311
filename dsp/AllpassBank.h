#pragma once

#include "core/ParameterIds.h"
#include "dsp/AudioProcessorBase.h"
#include "dsp/LinkwitzRileyFilters.h"

#include <array>
#include <cstddef>

namespace kel
{
class GinParameterCallback;
}
class AllpassBank;

/** A leaf of the split tree: gives band `index` the allpass compensation of
    its bank and writes the result into the band's buffer. */
class AllpassEndpoint : public AudioProcessorBase
{
public:
    AllpassEndpoint (int band, AllpassBank& owner) : AudioProcessorBase (band), bank (&owner) {}

    /** Nothing to do: the splitter prepares the bank's filters. */
    void prepare (const juce::dsp::ProcessSpec&) override {}
    /** Reads the buffer (the parent's low or high output) only. */
    void process (juce::AudioBuffer<float>& buffer) override;
    /** Nothing to do: the splitter resets the bank's filters. */
    void reset() override {}

private:
    AllpassBank* bank;
};

/** The filters of [begin, end) that a band runs. */
struct AllpassRange
{
    std::size_t begin, end;
};

/** Band j (j >= 2) runs one allpass at the frequency of each of the
    crossovers 0 .. j - 2: those that split the bands below it but that its
    own signal never passed through. */
inline constexpr std::array<AllpassRange, numBands> allpassGroupRanges {
    { { 0, 0 }, { 0, 0 }, { 0, 1 }, { 1, 3 }, { 3, 6 } }
};

/** The six allpass filters that line the bands' phases up, and the five
    endpoints that apply them and fill the splitter's band buffers. */
class AllpassBank
{
public:
    static constexpr std::size_t numFilters = 6;

    /** Registers, for crossover k = 0..4, the setter of setFrequency (k, ...)
        on band k's upper frequency. */
    AllpassBank (juce::AudioBuffer<float>* bandBuffers, kel::GinParameterCallback& callbacks);

    AllpassEndpoint& getEndpoint (int band) { return endpoints[(std::size_t) band]; }

    /** Gives the cutoff to every filter that follows crossover k. */
    void setFrequency (std::size_t crossover, float hertz);
    float getFilterFrequency (std::size_t filter) const { return filters[filter].getCutoffFrequency(); }

    /** New rate and cleared state for every filter. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Cleared state for every filter. */
    void reset() noexcept;

    /** Cleared state for the filters of one band. */
    void resetBand (int band) noexcept;

    /** Band j's filters applied to input, the result in band buffer j. */
    void processBand (int band, const juce::AudioBuffer<float>& input);

private:
    juce::AudioBuffer<float>* bandBuffers;
    std::array<AllpassEndpoint, numBands> endpoints;
    std::array<LinkwitzRileyAllpassFilter, numFilters> filters;
};
