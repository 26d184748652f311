#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace kel
{
/** Reads a finite number from the start of a text (leading white space and
    trailing units allowed). Texts that hold no number, or a non-finite one,
    give nothing, so callers can keep their old value instead of reading 0. */
std::optional<double> parseFiniteNumber (const juce::String& text);
} // namespace kel
