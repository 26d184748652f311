#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The identifiers of every parameter, shared by the processor, the signal
    chain and the editor. */
extern const juce::Identifier globalMixId;
extern const juce::Identifier globalEnableId;
extern const juce::Identifier globalBandCountId;
extern const juce::Identifier globalBandSoloId;

/** The band keys: the one table from which each band's identifier row
    (BandParamIds), the band chain's positions in the row (BandKey) and the
    band parameters' layout (Params) are made. One row per key, in row order:
    the name of the row's field and of its position, the key text of the
    identifier "band_" + N + "_" + key, the suffix of the parameter's name, its
    kind, range and default; the frequency key takes its range and its
    per-band default from the crossover mapping instead. X is called as
    X (name, key, suffix, kind, min, max, default) for each row. */
// clang-format off
#define QUILLANE_BAND_KEYS(X)                                                                        \
    X (enable,          "enable",           "Enable",           boolean,    0.0f,  1.0f,     1.0f)   \
    X (mute,            "mute",             "Mute",             boolean,    0.0f,  1.0f,     0.0f)   \
    X (gain,            "gain",             "Gain",             continuous, 0.0f,  1.0f,     1.0f)   \
    X (mix,             "mix",              "Mix",              continuous, 0.0f,  1.0f,     1.0f)   \
    X (highFrequency,   "high_frequency",   "Cutoff",           frequency,  20.0f, 20000.0f, 0.0f)   \
    X (midSideMix,      "mid_side_mix",     "Mid Side Mix",     continuous, 0.0f,  1.0f,     1.0f)   \
    X (midSideEnable,   "mid_side_enable",  "Mid Side Enable",  boolean,    0.0f,  1.0f,     1.0f)   \
    X (midSidePan,      "mid_side_pan",     "Mid Side Pan",     continuous, 0.0f,  1.0f,     0.5f)   \
    X (midSideBalance,  "mid_side_balance", "Mid Side Balance", continuous, 0.0f,  1.0f,     0.5f)   \
    X (haasLength,      "haas_length",      "Haas Length",      continuous, 0.0f,  1.0f,     0.0f)   \
    X (chorusMix,       "chorus_mix",       "Chorus Mix",       continuous, 0.0f,  1.0f,     0.5f)   \
    X (chorusEnable,    "chorus_enable",    "Chorus Enable",    boolean,    0.0f,  1.0f,     1.0f)   \
    X (chorusPreDelay,  "chorus_pre_delay", "Chorus Length",    continuous, 0.0f,  1.0f,     1.0f)   \
    X (chorusFrequency, "chorus_frequency", "Chorus Frequency", continuous, 0.0f,  2.0f,     0.25f)  \
    X (chorusFeedback,  "chorus_feedback",  "Chorus Feedback",  continuous, 0.01f, 0.95f,    0.475f) \
    X (chorusDepth,     "chorus_depth",     "Chorus Depth",     continuous, 0.0f,  1.0f,     0.5f)   \
    X (chorusType,      "chorus_type",      "Chorus Type",      integer,    0.0f,  15.0f,    0.0f)
// clang-format on

constexpr int numBands = 5;

#define QUILLANE_COUNT_BAND_KEY(...) +1
constexpr int numBandKeys = 0 QUILLANE_BAND_KEYS (QUILLANE_COUNT_BAND_KEY);
#undef QUILLANE_COUNT_BAND_KEY

/** One band's 17 parameter identifiers, in key order, then the band number.
    The band-chain templates pick an identifier by its position in the row. */
struct BandParamIds
{
    explicit BandParamIds (int band);

#define QUILLANE_BAND_ID_FIELD(name, ...) juce::Identifier name;
    QUILLANE_BAND_KEYS (QUILLANE_BAND_ID_FIELD)
#undef QUILLANE_BAND_ID_FIELD
    int band;

    /** Field k of the row, k = 0..16 in key order. */
    const juce::Identifier& byKey (int key) const;
};

extern const std::array<BandParamIds, numBands> bandParamIds;

/** A band's row; any band number outside 0..4 gives band 0's row. */
const BandParamIds& getBandParamIds (int band);
