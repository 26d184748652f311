#pragma once

#include <juce_core/juce_core.h>

/** Value-to-text functions for the knobs' "Tooltip" lines. Each takes the
    parameter's plain value as mirrored in the data model. */
juce::String formatTwoDecimals (float value);
juce::String formatPercentTwoDecimals (float value);
juce::String formatLeftRightPercent (float value);
juce::String formatSeparatedMerged (float value);
juce::String formatMillisecondsX15 (float value);
juce::String formatMillisecondsX20 (float value);
juce::String formatHertzX2 (float value);
juce::String formatPercentInt (float value);

/** A number in the stream's default style: at most six significant digits,
    no trailing zeros ("10", "2.5", "13.3333", "2e-05"). */
juce::String formatDefaultNumber (float value);
