#pragma once

#include "gui/toolkit/UserSettings.h"

namespace guitest
{
/** A writer that owns one settings key and stores 1, 2, ... rounds in it,
    one update each; writers run at the same time must all end with their
    last value. A value that waited in memory for the lock, which the others
    held past what an access waits, is written before it returns. */
inline void writeOwnKey (const juce::String& key, int rounds)
{
    for (int i = 1; i <= rounds; ++i)
        UserSettings::update ([&key, i] (juce::PropertySet& keys) {
            keys.setValue (key, i);
            return true;
        });

    for (int attempt = 0; attempt < 10000 && ! UserSettings::writeValuesWaitingForTheLock(); ++attempt)
        juce::Thread::sleep (2);
}
} // namespace guitest
