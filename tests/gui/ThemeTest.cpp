/*
 * Follows the two end colours of the bands from the settings file to the five colours that are
 * drawn. Tests store one, both or neither of the keys in a temporary home, load the pair, and look
 * at the result and at what the file then holds. The colours behind getBandColour last for the
 * whole process, so a test cannot expect them to reflect the settings of its own home.
 */
#include "GuiTestSupport.h"

#include "gui/toolkit/Theme.h"
#include "gui/toolkit/UserSettings.h"

#include <algorithm>
#include <limits>

namespace
{
struct BandColours : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    guitest::ScopedTemporaryHome home;

    void store (const char* low, const char* high)
    {
        // A null argument leaves its key out altogether, which is not the same as storing an empty
        // text.
        juce::StringPairArray keys;
        if (low != nullptr)
            keys.set ("lowColour", low);
        if (high != nullptr)
            keys.set ("highColour", high);
        home.writeSettings (keys);
    }
};

TEST_F (BandColours, AStoredPairIsUsedAsItIsAndNotRewritten)
{
    store ("ff992222", "fff95c5c");
    const auto before = home.getSettingsFile().getLastModificationTime();
    const auto pair = loadBandColourPair();
    EXPECT_EQ (pair, (BandColourPair { 0xff992222, 0xfff95c5c }));
    EXPECT_EQ (home.getSettingsFile().getLastModificationTime(), before);

    const auto colours = fillBandColours (pair);
    const juce::Colour low (0xff992222), high (0xfff95c5c);
    EXPECT_EQ (colours[0], low);
    EXPECT_EQ (colours[1], low.interpolatedWith (high, 0.25f));
    EXPECT_EQ (colours[2], low.interpolatedWith (high, 0.5f));
    EXPECT_EQ (colours[3], low.interpolatedWith (high, 0.75f));
    EXPECT_EQ (colours[4], high);
}

TEST_F (BandColours, StoredColoursAreMadeOpaqueAndParsedAsFarAsTheirDigitsGo)
{
    struct Case
    {
        const char* low;
        const char* high;
        BandColourPair expected;
    };
    // Alpha 00 and 7f both become ff. "0xf95c5c" reads as 00f95c5c before that, and a text without
    // any hexadecimal digit reads as 0, hence opaque black.
    const Case cases[] {
        { "00485feb", "7f7db9e7", { 0xff485feb, 0xff7db9e7 } },
        { "#992222", "0xf95c5c", { 0xff992222, 0xfff95c5c } },
        { "xyz", "zz", { 0xff000000, 0xff000000 } },
    };
    for (const auto& c : cases)
    {
        store (c.low, c.high);
        EXPECT_EQ (loadBandColourPair(), c.expected) << c.low << " " << c.high;
    }
}

TEST_F (BandColours, AMissingKeyGivesABuiltInPairStoredUnderBothKeys)
{
    // A lone low colour is not completed with a matching high one: the whole pair has to come from
    // the built-in list.
    const char* const presentLow[] { nullptr, "ff123456" };
    for (const auto* low : presentLow)
    {
        store (low, nullptr);
        const auto pair = loadBandColourPair();
        EXPECT_NE (std::find (bandColourPairs.begin(), bandColourPairs.end(), pair), bandColourPairs.end());

        // Lowercase hexadecimal, eight digits, no prefix.
        const auto stored = UserSettings::read();
        // The cast keeps the bits, so 0xff992222 is negative as an int but still prints as
        // "ff992222".
        EXPECT_EQ (stored.getValue ("lowColour"), juce::String::toHexString ((int) pair.first));
        EXPECT_EQ (stored.getValue ("highColour"), juce::String::toHexString ((int) pair.second));
        EXPECT_EQ (stored.getValue ("lowColour").length(), 8);
        EXPECT_TRUE (stored.getValue ("lowColour").containsOnly ("0123456789abcdef"));

        // The next load uses the stored pair.
        EXPECT_EQ (loadBandColourPair(), pair);
    }
}

TEST_F (BandColours, GetBandColourClampsTheBandIndex)
{
    // 5 is the first index past the bands 0 to 4, and the limits of int would expose arithmetic on
    // the index that overflows.
    const int outside[] { -1, 5, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() };
    for (const auto band : outside)
        EXPECT_EQ (getBandColour (band), getBandColour (band < 0 ? 0 : 4)) << band;

    // Loaded once per process: a later settings change has no effect.
    const auto first = getBandColour (0);
    store ("ff010203", "ff040506");
    EXPECT_EQ (getBandColour (0), first);
}
} // namespace
