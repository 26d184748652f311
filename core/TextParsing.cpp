#include "core/TextParsing.h"

#include <cmath>
#include <limits>

namespace kel
{
std::optional<float> parseFloatNumber (const juce::String& text)
{
    const auto trimmed = text.trimStart(); // holds the characters the pointers below walk
    auto start = trimmed.getCharPointer();

    // Only plain decimal notation is a number here: no "inf", "nan" or hex.
    auto digits = start;
    if (*digits == '+' || *digits == '-')
        ++digits;
    if (! (juce::CharacterFunctions::isDigit (*digits) || *digits == '.'))
        return std::nullopt;

    // JUCE's reader is independent of the C locale, unlike strtod. Decimal
    // notation reads as infinite only when it overflows a double.
    auto end = start;
    const auto value = juce::CharacterFunctions::readDoubleValue (end);
    if (end == start || std::isnan (value))
        return std::nullopt;

    constexpr auto largest = (double) std::numeric_limits<float>::max();
    return (float) juce::jlimit (-largest, largest, value);
}
} // namespace kel
