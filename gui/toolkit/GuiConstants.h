#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The editor's size in units; the host's scale times the user's scale
    makes its size in pixels. */
inline constexpr int editorWidth = 650;
inline constexpr int editorHeight = 550;

/** The host scales the editor takes: from the smallest, at which the
    smallest user scale (50 %) still leaves the window a pixel high, to the
    largest, which no display exceeds and which keeps window sizes far inside
    an int. Both are floats exactly, so a double between them stays between
    them when made a float. */
inline constexpr double minimumHostScale = 1.0 / 256.0;
inline constexpr double maximumHostScale = 16.0;

/** Whether the editor takes a host scale (not a number is outside). */
constexpr bool takesHostScale (double scale) noexcept
{
    return scale >= minimumHostScale && scale <= maximumHostScale;
}

/** One user scale of the editor: the chooser's item id, its label and the
    factor it multiplies the host's scale with. */
struct ScaleOption
{
    int id;
    juce::String label;
    float scale;
};

/** The eight user scales, 50 % to 400 % in steps of 50 %, ids 1 to 8. */
extern const std::array<ScaleOption, 8> scaleFactorOptions;

/** The user scale to use for a stored value: the value itself when it is
    finite and one of the eight scales (within float rounding), else 1.0. */
double sanitiseUserScale (double stored);

/** Names of the data model's GUI properties. */
extern const juce::Identifier scaleFactorId;
extern const juce::Identifier globalSelectedBandId;
extern const juce::Identifier globalHoveredBandId;
extern const juce::Identifier bandEnableStateId;
extern const juce::Identifier tooltipId;
extern const juce::Identifier helpTextPropertyId;
extern const juce::Identifier infoPanelVisibleId;
extern const juce::Identifier inVuLevelId;
extern const juce::Identifier outVuLevelId;

/** "band_" + N + "_gui_high_frequency": the editor keeper's copy of band N's
    crossover frequency. Any band outside 0..4 gives band 0's name. */
const juce::Identifier& getGuiHighFrequencyId (int band);

/** The component ID of every own component; the refresh walk follows it. */
extern const juce::String componentIdMarker;

/** The component ID of the editor window. */
extern const juce::String editorComponentId;

/** A property value as an int without undefined conversions: non-numeric or
    non-finite values give 0, huge ones are clamped to the int range. */
int varToInt (const juce::var& value);

/** A band index read from the data model, clamped to 0..4. */
int varToBandIndex (const juce::var& value);
