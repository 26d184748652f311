#include "core/ParameterIds.h"

const std::array<const char*, numBandKeys> bandParamKeys {
    "enable",           "mute",           "gain",         "mix",           "high_frequency", "mid_side_mix",
    "mid_side_enable",  "mid_side_pan",   "mid_side_balance", "haas_length", "chorus_mix",   "chorus_enable",
    "chorus_pre_delay", "chorus_frequency", "chorus_feedback", "chorus_depth", "chorus_type"
};

namespace
{
juce::Identifier makeBandId (int band, int key)
{
    return juce::Identifier ("band_" + juce::String (band) + "_" + bandParamKeys[(size_t) key]);
}
} // namespace

BandParamIds::BandParamIds (int band_)
    : enable (makeBandId (band_, 0)),
      mute (makeBandId (band_, 1)),
      gain (makeBandId (band_, 2)),
      mix (makeBandId (band_, 3)),
      highFrequency (makeBandId (band_, 4)),
      midSideMix (makeBandId (band_, 5)),
      midSideEnable (makeBandId (band_, 6)),
      midSidePan (makeBandId (band_, 7)),
      midSideBalance (makeBandId (band_, 8)),
      haasLength (makeBandId (band_, 9)),
      chorusMix (makeBandId (band_, 10)),
      chorusEnable (makeBandId (band_, 11)),
      chorusPreDelay (makeBandId (band_, 12)),
      chorusFrequency (makeBandId (band_, 13)),
      chorusFeedback (makeBandId (band_, 14)),
      chorusDepth (makeBandId (band_, 15)),
      chorusType (makeBandId (band_, 16)),
      band (band_)
{
}

const juce::Identifier& BandParamIds::byKey (int key) const
{
    const std::array<const juce::Identifier*, numBandKeys> row {
        &enable,         &mute,       &gain,         &mix,            &highFrequency,   &midSideMix,
        &midSideEnable,  &midSidePan, &midSideBalance, &haasLength,   &chorusMix,       &chorusEnable,
        &chorusPreDelay, &chorusFrequency, &chorusFeedback, &chorusDepth, &chorusType
    };
    return *row[(size_t) juce::jlimit (0, numBandKeys - 1, key)];
}

// The band rows are built before the global identifiers, as they are declared.
const std::array<BandParamIds, numBands> bandParamIds { BandParamIds (0), BandParamIds (1), BandParamIds (2),
                                                        BandParamIds (3), BandParamIds (4) };

const juce::Identifier globalMixId ("global_mix");
const juce::Identifier globalEnableId ("global_enable");
const juce::Identifier globalBandCountId ("global_band_count");
const juce::Identifier globalBandSoloId ("global_band_solo");

const BandParamIds& getBandParamIds (int band)
{
    return bandParamIds[(size_t) (band >= 0 && band < numBands ? band : 0)];
}
