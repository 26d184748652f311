#pragma once

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <optional>
#include <string>

namespace coretest
{
/** Points the user's application-data folder at a fresh temporary folder for
    the object's lifetime, where that folder follows HOME (Linux, macOS), so a
    processor built in a test never touches the real user's program folder.
    On Windows it follows no environment variable and stays where it is. */
class ScopedAppDataFolder
{
public:
    ScopedAppDataFolder();
    ~ScopedAppDataFolder();

    bool isRedirected() const noexcept { return redirected; }

    /** The folder JUCE now reports as the user's application-data folder. */
    juce::File appData() const;
    /** The temporary root that stands in for the home folder. */
    juce::File home() const { return root; }

private:
    static std::optional<std::string> readVariable (const char* name);
    static void restoreVariable (const char* name, const std::optional<std::string>& value);

    juce::File root;
    std::optional<std::string> previousHome, previousConfigHome;
    bool redirected = false;
};

/** Base fixture of the core tests: JUCE's message manager plus a temporary
    application-data folder. */
class CoreTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    ScopedAppDataFolder appDataFolder;
};
} // namespace coretest
