#include "gui/toolkit/ValueFormatters.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
/** Decimal text of the value widened to double: fixed with `decimals`
    digits, or the stream's default style when `decimals` is negative. The
    classic locale keeps the decimal point a dot whatever the host set. */
juce::String decimalText (float value, int decimals)
{
    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    if (decimals >= 0)
        stream << std::fixed << std::setprecision (decimals);

    stream << static_cast<double> (value);
    return juce::String (stream.str());
}

/** Truncation toward zero to a 32-bit int; NaN reads 0 and values beyond
    the int range saturate, so no input is undefined behaviour. */
int whole (float value)
{
    if (std::isnan (value))
        return 0;

    constexpr auto lowest = static_cast<float> (std::numeric_limits<int>::min());
    constexpr auto beyondHighest = -lowest; // 2^31, the first float above the int range
    if (value <= lowest)
        return std::numeric_limits<int>::min();
    if (value >= beyondHighest)
        return std::numeric_limits<int>::max();

    return static_cast<int> (value);
}
} // namespace

juce::String formatDefaultNumber (float value)
{
    return decimalText (value, -1);
}

juce::String formatTwoDecimals (float value)
{
    return decimalText (value, 2);
}

juce::String formatPercentTwoDecimals (float value)
{
    return decimalText (value * 100.0f, 2) + "%";
}

juce::String formatLeftRightPercent (float value)
{
    // Each side reads 100 while the value leans towards it and falls to 0
    // at the far end of the range, so the centre reads 100 on both sides.
    const float towardsLeft = 1.0f - value;
    const int left = value < 0.5f ? 100 : whole (towardsLeft * 100.0f + towardsLeft * 100.0f);
    const int right = value > 0.5f ? 100 : whole (value * 100.0f + value * 100.0f);
    return "(L) " + juce::String (left) + "% / (R) " + juce::String (right) + "%";
}

juce::String formatSeparatedMerged (float value)
{
    if (value > 0.5f)
    {
        const float above = value - 0.5f;
        return juce::String (whole (above * 100.0f + above * 100.0f)) + "% separated";
    }

    if (value < 0.5f)
        return juce::String (whole (100.0f - (value * 100.0f + value * 100.0f))) + "% merged";

    return "50% / 50%";
}

juce::String formatMillisecondsX15 (float value)
{
    return decimalText (value * 15.0f, 2) + "ms";
}

juce::String formatMillisecondsX20 (float value)
{
    return formatDefaultNumber (value * 20.0f) + "ms";
}

juce::String formatHertzX2 (float value)
{
    return formatDefaultNumber (value + value) + "Hz";
}

juce::String formatPercentInt (float value)
{
    return juce::String (whole (value * 100.0f)) + "%";
}
