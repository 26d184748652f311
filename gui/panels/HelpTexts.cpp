/*
 * Maps a help id to its title and text by position in a constant table, with one subtraction and
 * one bounds check. Callers such as MidSideControls hold the ids as plain numbers, so inserting or
 * moving an entry changes what the ids after it show.
 */
#include "gui/panels/HelpTexts.h"

#include <array>

namespace
{
// Id 2 is entry 0 and id 26 is entry 24.
constexpr int firstId = 2;

// Ids 2 to 26, in order.
constexpr std::array<HelpText, 25> entries { {
    { "Quillane", "Control the spread" },
    { "Global Mix", "Entire plugin mix amount" },
    { "Global Enable", "Bypass the entire plugin" },
    { "Band Count", "Set the number of processing bands" },
    { "Band Mix", "Current band mix amount" },
    { "Band Enable", "Bypass the current band" },
    { "Band Mute", "Mute the current band" },
    { "Band Solo", "Solo the current band" },
    { "Low Frequency", "Lower bound frequency for the current band" },
    { "High Frequency", "Upper bound frequency for the current band" },
    { "Mid/Side Enable", "Stereo widening On/Off switch" },
    { "Mid/Side Mix", "Stereo widening mix amount" },
    { "Panning", "Stereo panning for the current band" },
    { "Balance", "Mid/Side balance for the current band" },
    { "Haas", "Amount of delay to right channel in milliseconds" },
    { "Chorus Enable", "Chorus On/Off switch" },
    { "Chorus Mix", "Chorus mix amount" },
    { "Chorus Pre-Delay", "Pre delay of chorus in milliseconds" },
    { "Chorus Frequency", "Rate of chorus modulation in Hz" },
    { "Chorus Feedback", "Percentage of signal fedback into chorus" },
    { "Chorus Depth", "Depth of chorus modulation" },
    { "Velmora", "Writhe." },
    { "Ostrine", "Find ascension." },
    { "Arbeth", "Catch your breath." },
    { "Lunthe", "Sleep." },
} };
} // namespace

HelpText helpTextTable (int id)
{
    // Taken as unsigned, so a negative id lands far above the table.
    const auto index = (unsigned int) id - (unsigned int) firstId;
    // Id 1 wraps to the largest unsigned value and id 27 gives 25; neither is below 25, so both
    // return empty strings, not null pointers.
    return index < entries.size() ? entries[index] : HelpText { "", "" };
}
