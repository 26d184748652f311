/*
 * Moves the user's folders of this process into a new random folder by setting environment
 * variables, and undoes both on destruction. An empty `folder` marks a profile that was not
 * redirected, and every early return in the constructor leaves it so. Under wine the variable
 * works per process, so the name is also passed on in a second variable, from which a started
 * helper sets its own WINEUSERNAME.
 */
#include "tests/support/TemporaryUserProfile.h"

#include <cstdint>
#include <random>
#include <string>
#include <system_error>

#if defined(_WIN32)
 #ifndef WIN32_LEAN_AND_MEAN
  #define WIN32_LEAN_AND_MEAN
 #endif
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <shlobj.h>
 #include <windows.h>
#endif

namespace quillane::testsupport
{
namespace
{
/** Creates a new folder with a random name inside `parent`; empty on failure. */
std::filesystem::path createUniqueFolder (const std::filesystem::path& parent)
{
    std::random_device seed;
    std::mt19937_64 random (((std::uint64_t) seed() << 32) ^ seed());
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto candidate = parent / ("quillane-test-" + std::to_string (random() % 1'000'000'000'000ull));
        std::error_code error;
        // False for a name that already exists, so a folder left by another run is never adopted;
        // the loop then draws another name.
        if (std::filesystem::create_directory (candidate, error))
            return candidate;
    }
    return {};
}

#if defined(_WIN32)
/** A folder as the shell reports it now (the call JUCE makes). */
std::filesystem::path shellFolder (int csidl)
{
    wchar_t path[MAX_PATH + 256] {};
    if (! SHGetSpecialFolderPathW (nullptr, path, csidl, FALSE))
        return {};
    return std::filesystem::path (path);
}

bool sameFolder (const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    // Compares the folders on disk, not their spelling. A path that does not exist gives an error
    // and so false, without throwing.
    return ! a.empty() && ! b.empty() && std::filesystem::equivalent (a, b, error);
}

/** Names the temporary profile for the processes a test starts. */
constexpr const char* inheritedUserVariable = "QUILLANE_TEST_WINEUSERNAME";
#endif
} // namespace

TemporaryUserProfile::TemporaryUserProfile()
{
#if defined(_WIN32)
    // Wine names the profile folder after WINEUSERNAME; Windows has no such
    // variable, and nothing else a process can set moves its shell folders.
    if (! environmentVariable ("WINEUSERNAME").has_value())
        return;

    // The new profile must be a sibling of the current one, because only its last component is
    // handed over as the user name.
    const auto profiles = shellFolder (CSIDL_PROFILE).parent_path();
    if (profiles.empty())
        return;

    folder = createUniqueFolder (profiles);
    if (folder.empty())
        return;

    std::error_code error;
    std::filesystem::create_directories (folder / "AppData" / "Roaming", error);
    // Built in place in a std::list, as these objects can be neither copied nor moved.
    variables.emplace_back ("WINEUSERNAME", folder.filename().string());
    variables.emplace_back (inheritedUserVariable, folder.filename().string());

    // Asks the shell again, now with the variable set; if its answer is not the new folder,
    // everything is rolled back.
    if (! sameFolder (shellFolder (CSIDL_APPDATA), appData()))
    {
        variables.clear();
        std::filesystem::remove_all (folder, error);
        folder.clear();
    }
#else
    std::error_code error;
    folder = createUniqueFolder (std::filesystem::temp_directory_path (error));
    if (folder.empty())
        return;

    std::filesystem::create_directory (appData(), error);
    variables.emplace_back ("HOME", folder.string());
    variables.emplace_back ("XDG_CONFIG_HOME", appData().string());
#endif
}

TemporaryUserProfile::~TemporaryUserProfile()
{
    // Puts the environment back first, so that it does not name a folder already deleted.
    variables.clear();
    if (! folder.empty())
    {
        std::error_code error;
        std::filesystem::remove_all (folder, error);
    }
}

std::filesystem::path TemporaryUserProfile::appData() const
{
    if (folder.empty())
        return {};

#if defined(_WIN32)
    return folder / "AppData" / "Roaming";
#else
    return folder / ".config";
#endif
}

#if defined(_WIN32)
std::filesystem::path knownRoamingAppDataFolder()
{
    PWSTR path = nullptr;
    std::filesystem::path folder;
    if (SUCCEEDED (SHGetKnownFolderPath (FOLDERID_RoamingAppData, 0, nullptr, &path)))
        folder = path;
    // Needed whether or not the call succeeded; a null pointer is allowed.
    CoTaskMemFree (path);
    return folder;
}
#endif

void joinParentUserProfile()
{
#if defined(_WIN32)
    // Does nothing when the parent set no such variable, so a helper started by hand keeps its own
    // profile.
    if (const auto user = environmentVariable (inheritedUserVariable))
        setEnvironmentVariable ("WINEUSERNAME", user);
#endif
}
} // namespace quillane::testsupport
