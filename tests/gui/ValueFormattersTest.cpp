/*
 * Checks the texts that the formatter functions make from float values. A table pairs a function
 * with an input and its exact text, and one test walks it; a second test covers NaN, infinity and
 * values beyond the int range. A change in decimals, rounding or suffix shows up as a failed
 * comparison.
 */
#include "gui/toolkit/ValueFormatters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Formatter = juce::String (*) (float);

struct FormatterCase
{
    // Printed on failure, since the function pointer alone would not tell which formatter a row
    // used.
    const char* name;
    Formatter format;
    float value;
    const char* text;
};

const FormatterCase formatterCases[] = {
    { "formatTwoDecimals", formatTwoDecimals, 0.5f, "0.50" },
    { "formatTwoDecimals", formatTwoDecimals, -0.004f, "-0.00" },
    { "formatPercentTwoDecimals", formatPercentTwoDecimals, 0.5f, "50.00%" },
    { "formatPercentTwoDecimals", formatPercentTwoDecimals, 1.0f, "100.00%" },
    { "formatLeftRightPercent", formatLeftRightPercent, 0.5f, "(L) 100% / (R) 100%" },
    { "formatLeftRightPercent", formatLeftRightPercent, 0.0f, "(L) 100% / (R) 0%" },
    { "formatLeftRightPercent", formatLeftRightPercent, 0.25f, "(L) 100% / (R) 50%" },
    { "formatLeftRightPercent", formatLeftRightPercent, 0.75f, "(L) 50% / (R) 100%" },
    { "formatLeftRightPercent", formatLeftRightPercent, 1.0f, "(L) 0% / (R) 100%" },
    { "formatSeparatedMerged", formatSeparatedMerged, 0.5f, "50% / 50%" },
    { "formatSeparatedMerged", formatSeparatedMerged, 0.75f, "50% separated" },
    { "formatSeparatedMerged", formatSeparatedMerged, 1.0f, "100% separated" },
    { "formatSeparatedMerged", formatSeparatedMerged, 0.25f, "50% merged" },
    { "formatSeparatedMerged", formatSeparatedMerged, 0.0f, "100% merged" },
    { "formatMillisecondsX15", formatMillisecondsX15, 0.5f, "7.50ms" },
    { "formatMillisecondsX20", formatMillisecondsX20, 0.5f, "10ms" },
    { "formatMillisecondsX20", formatMillisecondsX20, 0.0f, "0ms" },
    { "formatMillisecondsX20", formatMillisecondsX20, 0.125f, "2.5ms" },
    { "formatMillisecondsX20", formatMillisecondsX20, 1.0e-6f, "2e-05ms" },
    { "formatHertzX2", formatHertzX2, 0.25f, "0.5Hz" },
    { "formatHertzX2", formatHertzX2, 6.6666665f, "13.3333Hz" },
    { "formatPercentInt", formatPercentInt, 0.999f, "99%" }, // truncated, not rounded
    { "formatPercentInt", formatPercentInt, 0.0f, "0%" },
    { "formatPercentInt", formatPercentInt, -0.015f, "-1%" }, // toward zero
    { "formatDefaultNumber", formatDefaultNumber, 3.0f, "3" },
};

TEST (ValueFormatters, TableOfTexts)
{
    for (const auto& c : formatterCases)
        EXPECT_EQ (c.format (c.value), juce::String (c.text)) << c.name << " (" << c.value << ")";
}

TEST (ValueFormatters, NonFiniteAndHugeInputsGiveDefinedTexts)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    // A plain cast of NaN or of an out-of-range float to int is undefined in C++, so these texts
    // pin the results: 0 for NaN, the nearest int limit for the others.
    EXPECT_EQ (formatPercentInt (nan), "0%");
    EXPECT_EQ (formatPercentInt (inf), "2147483647%");
    EXPECT_EQ (formatPercentInt (-inf), "-2147483648%");
    EXPECT_EQ (formatPercentInt (1.0e30f), "2147483647%");
    EXPECT_EQ (formatSeparatedMerged (nan), "50% / 50%");
    EXPECT_EQ (formatLeftRightPercent (nan), "(L) 0% / (R) 0%");
    // Only the upper end is capped: -1 x 2 gives -200% on the right, while the left stops at 100%.
    EXPECT_EQ (formatLeftRightPercent (-1.0f), "(L) 100% / (R) -200%");
}
} // namespace
