#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace kel
{
/** Reads a number in decimal notation from the start of a text (leading
    white space and trailing units allowed) as a float. A number too large
    for a float, however large, gives the largest float of its sign, so that
    callers clamp it to their range like any other value outside it. Texts
    that hold no number ("nan" and "inf" included) give nothing, so callers
    can keep their old value instead of reading 0. */
std::optional<float> parseFloatNumber (const juce::String& text);
} // namespace kel
