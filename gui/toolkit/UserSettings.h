#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** The per-user settings file shared by every instance of the plug-in: a
    JUCE XML properties file ("PROPERTIES" root, one "VALUE" element with
    "name" and "val" per key) holding the editor scale and the band colours.

    Every access opens the file afresh. A write rewrites it from what was
    read under a lock that all instances and processes take, so two writers
    never lose each other's keys, and replaces it at once (through a link,
    the link's target), so a reader needs no lock. However another process
    holds that lock, the accesses of an editor open wait for it about 200 ms
    in all; values it kept from the file wait in memory and are written by a
    later access that gets it. Only a regular file is read, never blocking
    and never more than 1 MiB, and parsed as XML from outside
    (kel::parseUntrustedXml). A file that cannot be read, is too large, is no
    regular file or holds no such document reads as empty and is never
    written over, which would lose what it holds; nor is a file written that
    a read would refuse (one over 1 MiB once laid out, say). Values set
    meanwhile are kept in memory for this process instead. */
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
    returns true, under the settings lock. */
void update (const std::function<bool (juce::PropertySet&)>& change);

/** Writes the values kept in memory because another process held the lock,
    if it is free now (never waiting for it); false while such values are
    left. The editor's timer calls it, so they reach the file soon after the
    lock is released. */
bool writeValuesWaitingForTheLock();

extern const char* const scaleFactorKey;
extern const char* const lowColourKey;
extern const char* const highColourKey;

/** The stored user scale when it is one of the eight scales, else 1.0. */
double readUserScale();

/** Stores the user scale; a value that is not one of the eight scales is
    stored as 1.0, the value a later read would give. */
void writeUserScale (double scale);
} // namespace UserSettings
