/*
 * Defines the scale table and property names shared by the data model and the views, with the
 * conversions that bring loosely typed values into range. Band indices pass through varToInt
 * before being clamped.
 */
#include "gui/toolkit/GuiConstants.h"

#include "core/ParameterIds.h"

#include <cmath>
#include <limits>

const std::array<ScaleOption, 8> scaleFactorOptions { {
    { 1, "50%", 0.5f },
    { 2, "100%", 1.0f },
    { 3, "150%", 1.5f },
    { 4, "200%", 2.0f },
    { 5, "250%", 2.5f },
    { 6, "300%", 3.0f },
    { 7, "350%", 3.5f },
    { 8, "400%", 4.0f },
} };

double sanitiseUserScale (double stored)
{
    if (! std::isfinite (stored))
        return 1.0;

    // The file keeps the scale as text of a float widened to a double, so a
    // small tolerance is enough to recognise the table's values.
    for (const auto& option : scaleFactorOptions)
        if (std::abs (stored - (double) option.scale) < 1.0e-6)
            return (double) option.scale;

    return 1.0;
}

const juce::Identifier scaleFactorId ("ScaleFactor");
const juce::Identifier globalSelectedBandId ("GlobalSelectedBand");
const juce::Identifier globalHoveredBandId ("GlobalHoveredBand");
const juce::Identifier bandEnableStateId ("BandEnableState");
const juce::Identifier tooltipId ("Tooltip");
const juce::Identifier helpTextPropertyId ("HelpTextId");
const juce::Identifier infoPanelVisibleId ("InfoPanelVisible");
const juce::Identifier inVuLevelId ("InVuLevel");
const juce::Identifier outVuLevelId ("OutVuLevel");

namespace
{
const std::array<juce::Identifier, numBands> guiHighFrequencyIds { {
    "band_0_gui_high_frequency",
    "band_1_gui_high_frequency",
    "band_2_gui_high_frequency",
    "band_3_gui_high_frequency",
    "band_4_gui_high_frequency",
} };
} // namespace

const juce::Identifier& getGuiHighFrequencyId (int band)
{
    // Out-of-range bands fall back to 0 here, whereas varToBandIndex clamps to the nearest end: 7
    // gives band 0's name here but index 4 there.
    return guiHighFrequencyIds[(size_t) (band >= 0 && band < numBands ? band : 0)];
}

const juce::String componentIdMarker ("BrisalComponent");
const juce::String editorComponentId ("BrisalMainEditor");

int varToInt (const juce::var& value)
{
    // Other types go through double, so fractions are cut towards zero: 3.7 gives 3.
    if (value.isInt() || value.isBool())
        return (int) value;

    const auto number = (double) value;
    if (! std::isfinite (number))
        return 0;

    // A double holds both int limits exactly, so the cast after clamping cannot overflow: 1e12
    // gives 2147483647.
    constexpr auto lowest = (double) std::numeric_limits<int>::min();
    constexpr auto highest = (double) std::numeric_limits<int>::max();
    return (int) juce::jlimit (lowest, highest, number);
}

int varToBandIndex (const juce::var& value)
{
    return juce::jlimit (0, numBands - 1, varToInt (value));
}
