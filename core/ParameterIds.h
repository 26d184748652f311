#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The identifiers of every parameter, shared by the processor, the signal
    chain and the editor. */
extern const juce::Identifier globalMixId;
extern const juce::Identifier globalEnableId;
extern const juce::Identifier globalBandCountId;
extern const juce::Identifier globalBandSoloId;

constexpr int numBands = 5;
constexpr int numBandKeys = 17;

/** One band's 17 parameter identifiers, in key order, then the band number.
    The band-chain templates pick an identifier by its position in the row. */
struct BandParamIds
{
    explicit BandParamIds (int band);

    juce::Identifier enable, mute, gain, mix, highFrequency, midSideMix, midSideEnable, midSidePan, midSideBalance,
        haasLength, chorusMix, chorusEnable, chorusPreDelay, chorusFrequency, chorusFeedback, chorusDepth, chorusType;
    int band;

    /** Field k of the row, k = 0..16 in key order. */
    const juce::Identifier& byKey (int key) const;
};

/** The key texts, "enable" to "chorus_type", in row order. */
extern const std::array<const char*, numBandKeys> bandParamKeys;

extern const std::array<BandParamIds, numBands> bandParamIds;

/** A band's row; any band number outside 0..4 gives band 0's row. */
const BandParamIds& getBandParamIds (int band);
