/*
 * Holds the editor's fixed palette and derives the five band colours from one low/high pair. The
 * first getBandColour call fetches that pair through UserSettings, which may wait for the settings
 * lock and write the file; later calls only index the cached array.
 */
#include "gui/toolkit/Theme.h"

#include "gui/toolkit/UserSettings.h"

const juce::Colour backgroundColour (0xff202020);
const juce::Colour plateColour (0xffffffff);
const juce::Colour foregroundColour (0xffffffff);
const juce::Colour darkTextColour (0xff000000);
const juce::Colour disabledColour (0xff808080);
const juce::Colour trackColour (0xff8f8f8f);
const juce::Colour boxColour (0x80202020);
const juce::Colour boxHeaderColour (0xe6202020);

const std::array<BandColourPair, 7> bandColourPairs { {
    { 0xff485feb, 0xff7db9e7 },
    { 0xff992222, 0xfff95c5c },
    { 0xff086e32, 0xff51a4bd },
    { 0xff67951f, 0xffc8ff71 },
    { 0xff97420d, 0xffff8c4f },
    { 0xff7200ac, 0xff9f5eff },
    { 0xff0a6815, 0xff01b883 },
} };

namespace
{
// Forces full alpha, so stored text without an alpha part still shows: "485feb" parses as
// 0x00485feb and becomes 0xff485feb.
juce::uint32 opaque (const juce::String& text)
{
    return juce::Colour::fromString (text).withAlpha ((juce::uint8) 0xff).getARGB();
}
} // namespace

BandColourPair loadBandColourPair()
{
    BandColourPair pair;
    UserSettings::update ([&pair] (juce::PropertySet& keys) {
        const auto low = keys.getValue (UserSettings::lowColourKey);
        const auto high = keys.getValue (UserSettings::highColourKey);
        // One missing key redraws both, so a stored colour is never mixed with half of a built-in
        // pair.
        if (low.isNotEmpty() && high.isNotEmpty())
        {
            pair = { opaque (low), opaque (high) };
            return false;
        }

        // Sign-extending and then going unsigned keeps the remainder in 0..6 for negative draws:
        // -1 becomes 2^64 - 1, which gives index 1.
        const auto draw = (juce::uint64) (juce::int64) juce::Random().nextInt();
        pair = bandColourPairs[(size_t) (draw % bandColourPairs.size())];
        keys.setValue (UserSettings::lowColourKey, juce::Colour (pair.first).toString());
        keys.setValue (UserSettings::highColourKey, juce::Colour (pair.second).toString());
        return true;
    });
    return pair;
}

std::array<juce::Colour, 5> fillBandColours (BandColourPair pair)
{
    const juce::Colour low (pair.first), high (pair.second);
    return { low, low.interpolatedWith (high, 0.25f), low.interpolatedWith (high, 0.5f),
             low.interpolatedWith (high, 0.75f), high };
}

juce::Colour getBandColour (int band)
{
    static const auto bandColours = fillBandColours (loadBandColourPair());
    return bandColours[(size_t) juce::jlimit (0, (int) bandColours.size() - 1, band)];
}
