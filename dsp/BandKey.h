#pragma once

#include "core/ParameterIds.h"

/** Positions of the identifiers in a band's `BandParamIds` row. The band-chain
    templates take one of these as a compile-time selector of the parameter
    that drives them. */
namespace BandKey
{
enum : int
{
    enable,
    mute,
    gain,
    mix,
    highFrequency,
    midSideMix,
    midSideEnable,
    midSidePan,
    midSideBalance,
    haasLength,
    chorusMix,
    chorusEnable,
    chorusPreDelay,
    chorusFrequency,
    chorusFeedback,
    chorusDepth,
    chorusType
};

static_assert (chorusType + 1 == numBandKeys);
} // namespace BandKey
