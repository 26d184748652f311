#pragma once

#include "tests/support/ScopedEnvironment.h"

#include <filesystem>
#include <list>

namespace quillane::testsupport
{
/** A fresh, empty folder that stands in for the user's own folder for the
    object's lifetime, so that the user's application-data folder (where the
    plug-in keeps its programs and its settings file) lies inside it and no
    test touches the real user's files. The folder and everything in it are
    removed afterwards.

    - Linux: HOME is the folder and XDG_CONFIG_HOME its ".config", which is
      the application-data folder.
    - Windows under wine: the folder is a new user profile next to the
      current one, and the shell's folders follow it: wine builds them from
      the profile folder of the user named in the process's WINEUSERNAME.
      The application-data folder is its "AppData\Roaming".
    - Windows elsewhere: the shell's folders cannot follow anything one
      process sets, so nothing changes and isRedirected() is false. */
class TemporaryUserProfile
{
public:
    TemporaryUserProfile();
    ~TemporaryUserProfile();

    TemporaryUserProfile (const TemporaryUserProfile&) = delete;
    TemporaryUserProfile& operator= (const TemporaryUserProfile&) = delete;

    bool isRedirected() const noexcept { return ! folder.empty(); }

    /** The folder standing in for the user's home or profile folder (empty
        when not redirected). */
    const std::filesystem::path& root() const noexcept { return folder; }

    /** The application-data folder inside it (empty when not redirected). */
    std::filesystem::path appData() const;

private:
    std::filesystem::path folder;
    std::list<ScopedEnvironmentVariable> variables;
};

/** Called first in a helper process that a test starts: moves the process
    into the test's temporary user folder where the platform does not pass it
    on (wine starts every process with the Unix user's profile again). */
void joinParentUserProfile();

#if defined(_WIN32)
/** The user's roaming application-data folder as the shell's known-folder
    interface reports it now (JUCE asks through the older CSIDL interface). */
std::filesystem::path knownRoamingAppDataFolder();
#endif
} // namespace quillane::testsupport
