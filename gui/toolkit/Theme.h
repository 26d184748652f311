#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <utility>

/** The editor's palette. */
extern const juce::Colour backgroundColour;
extern const juce::Colour plateColour;
extern const juce::Colour foregroundColour;
extern const juce::Colour darkTextColour;
extern const juce::Colour disabledColour;
extern const juce::Colour trackColour;
extern const juce::Colour boxColour;
extern const juce::Colour boxHeaderColour;

/** A low and a high band colour (ARGB); the five bands run from one to the
    other. */
using BandColourPair = std::pair<juce::uint32, juce::uint32>;

/** The seven built-in pairs; one is chosen at random when the user settings
    hold none. */
extern const std::array<BandColourPair, 7> bandColourPairs;

/** Band 0..4's colour, from the pair in the user settings, which is read
    once per process on the first call. A band outside 0..4 is clamped. */
juce::Colour getBandColour (int band);

/** The pair in the user settings ("lowColour", "highColour", made opaque);
    when either key is missing, a random built-in pair, which is then stored
    under both keys. */
BandColourPair loadBandColourPair();

/** low, low towards high by 0.25, 0.5 and 0.75, high. */
std::array<juce::Colour, 5> fillBandColours (BandColourPair pair);
