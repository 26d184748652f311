#pragma once

#include "dsp/ChorusState.h"

#include <juce_core/juce_core.h>

constexpr std::size_t numChorusTypes = 4;

/** The chorus type of a "chorus_type" value: truncated, 4 and above acting as 3. */
std::size_t chorusTypeOf (float value) noexcept;

/** Selects type's routine and voice count and sets its voices' LFO shapes and
    phases; every LFO takes the state's frequency. */
void setUpChorusType (ChorusState& state, std::size_t type) noexcept;

/** "Velmora", "Ostrine", "Arbeth", "Lunthe" for types 0..3; 4 and above give "Lunthe". */
juce::String getChorusTypeName (int type);
