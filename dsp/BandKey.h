#pragma once

#include "core/ParameterIds.h"

/** Positions of the identifiers in a band's `BandParamIds` row. The band-chain
    templates take one of these as a compile-time selector of the parameter
    that drives them. */
namespace BandKey
{
#define QUILLANE_BAND_KEY_POSITION(name, ...) name,
enum : int
{
    QUILLANE_BAND_KEYS (QUILLANE_BAND_KEY_POSITION)
};
#undef QUILLANE_BAND_KEY_POSITION
} // namespace BandKey
