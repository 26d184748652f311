/*
 * Builds the identifier table once, at static initialisation, from the key list, then serves rows
 * by band and fields by position, bringing a number outside the range back inside instead of
 * failing.
 */
#include "core/ParameterIds.h"

namespace
{
juce::Identifier makeBandId (int band, const char* key)
{
    return juce::Identifier ("band_" + juce::String (band) + "_" + key);
}
} // namespace

// Each key becomes one member initialiser, so for band 2 the gain field gets "band_2_gain".
#define QUILLANE_BAND_ID_INIT(name, key, ...) name (makeBandId (band_, key)),
BandParamIds::BandParamIds (int band_) : QUILLANE_BAND_KEYS (QUILLANE_BAND_ID_INIT) band (band_) {}
#undef QUILLANE_BAND_ID_INIT

const juce::Identifier& BandParamIds::byKey (int key) const
{
// The addresses are taken in key-list order, so position 2 is gain; clamping turns -1 into 0 and
// 17 into 16.
#define QUILLANE_BAND_ID_ADDRESS(name, ...) &name,
    const std::array<const juce::Identifier*, numBandKeys> row { QUILLANE_BAND_KEYS (QUILLANE_BAND_ID_ADDRESS) };
#undef QUILLANE_BAND_ID_ADDRESS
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
