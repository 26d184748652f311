#include "core/TextParsing.h"

#include <cmath>

namespace kel
{
std::optional<double> parseFiniteNumber (const juce::String& text)
{
    const auto trimmed = text.trimStart(); // holds the characters the pointers below walk
    auto start = trimmed.getCharPointer();

    // Only plain decimal notation is a number here: no "inf", "nan" or hex.
    auto digits = start;
    if (*digits == '+' || *digits == '-')
        ++digits;
    if (! (juce::CharacterFunctions::isDigit (*digits) || *digits == '.'))
        return std::nullopt;

    // JUCE's reader is independent of the C locale, unlike strtod.
    auto end = start;
    const auto value = juce::CharacterFunctions::readDoubleValue (end);
    if (end == start || ! std::isfinite (value))
        return std::nullopt;

    return value;
}
} // namespace kel
