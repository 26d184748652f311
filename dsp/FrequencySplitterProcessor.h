#pragma once

#include "dsp/AllpassBank.h"
#include "dsp/AudioProcessorBase.h"
#include "dsp/BandChain.h"
#include "dsp/IEndPointAccess.h"
#include "dsp/LwrProcessor.h"

#include <array>

namespace kel
{
class GinParameterCallback;
}

/** The whole signal chain: splits the stereo block into "global_band_count"
    bands with a tree of Linkwitz-Riley crossovers, whose phase differences the
    allpass bank compensates, runs each band through its chain and sums the
    bands back into the block. With one band the block goes through band
    chain 0 alone, unsplit. */
class FrequencySplitterProcessor : public AudioProcessorBase, private IEndPointAccess
{
public:
    /** Builds the chain and registers, in this order: the allpass bank's
        frequency setters, the setters of band chains 0..4, the crossovers'
        frequency setters, then the band count twice (the count, then the
        choice of the tree's root). */
    explicit FrequencySplitterProcessor (kel::GinParameterCallback& callbacks);

    /** Prepares every band chain, crossover and allpass filter (their states
        cleared) and sizes every buffer for the block size, so processing never
        allocates. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Processes the first two channels of the block in place; a block longer
        than the prepared size is taken in pieces of that size. Does nothing
        before the first prepare or with fewer channels than prepared. */
    void process (juce::AudioBuffer<float>& buffer) override;

    /** Clears every band chain, crossover and allpass filter. */
    void reset() override;

    /** Picks the root of the split tree: band chain 0 for one band, else
        crossover n - 2. The count is clamped to 1..5; non-finite values are
        ignored. Bands, crossovers and allpass filters that join the tree
        start from cleared state: they stopped with the audio of the last
        block they ran, which must not come back. */
    void onBandCountChanged (float value);

    int getBandCount() const noexcept { return bandCount; }
    float getCrossoverFrequency (int crossover) const { return crossovers[(size_t) crossover].getFrequencyInUse(); }
    const AllpassBank& getAllpassBank() const noexcept { return allpassBank; }

private:
    AudioProcessorBase* getLowEndPoint (int crossover) override;
    AudioProcessorBase* getHighEndPoint (int crossover) override;

    void setBandCount (float value);
    void processChunk (juce::AudioBuffer<float>& block);

    int bandCount = 1;
    std::array<juce::AudioBuffer<float>, numBands> bandBuffers;
    AllpassBank allpassBank;
    std::array<BandChain, numBands> bandChains;
    std::array<LwrProcessor, numBands - 1> crossovers;
    AudioProcessorBase* activeRoot;
    int treeBandCount = 1; // the band count activeRoot was picked for
    int preparedChannels = 0;
    int preparedBlockSize = 0;
};
