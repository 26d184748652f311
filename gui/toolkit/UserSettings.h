#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** The per-user settings file shared by every instance of the plug-in: a
    JUCE XML properties file ("PROPERTIES" root, one "VALUE" element with
    "name" and "val" per key) holding the editor scale and the band colours.

    Every access opens the file afresh under a lock that all instances and
    processes take (each wait with a time-out), and a write rewrites it
    (atomically) from what was read under the same lock, so two writers never
    lose each other's keys. Only a regular file is read, never blocking and
    never more than 1 MiB, and parsed as XML from outside
    (kel::parseUntrustedXml). A file that cannot be read, is too large, is no
    regular file or holds no such document reads as empty and is never
    written over, which would lose what it holds: values set meanwhile are
    kept in memory for this process instead. */
namespace UserSettings
{
/** Application "Quillane", suffix "settings", folder "ZorlaAudio",
    macOS sub-folder "Application Support", per user, XML. */
juce::PropertiesFile::Options makeSettingsOptions();

/** "ZorlaAudio/Quillane.settings" in the user's application-data folder:
    $XDG_CONFIG_HOME or ~/.config on Linux, %APPDATA% on Windows,
    ~/Library/Application Support on macOS. */
juce::File getSettingsFile();

/** The keys as stored now, with the values this process could not write. */
juce::PropertySet read();

/** Reads the keys, lets `change` modify them and writes the file when it
    returns true, all under the settings lock. */
void update (const std::function<bool (juce::PropertySet&)>& change);

extern const char* const scaleFactorKey;
extern const char* const lowColourKey;
extern const char* const highColourKey;

/** The stored user scale when it is one of the eight scales, else 1.0. */
double readUserScale();

/** Stores the user scale; a value that is not one of the eight scales is
    stored as 1.0, the value a later read would give. */
void writeUserScale (double scale);
} // namespace UserSettings
