#pragma once

#include "tests/support/TemporaryUserProfile.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace coretest
{
/** Points the user's application-data folder at a fresh temporary folder for
    the object's lifetime (see quillane::testsupport::TemporaryUserProfile),
    so a processor built in a test never touches the real user's program
    folder. */
class ScopedAppDataFolder
{
public:
    /** False where the folder cannot be redirected (Windows outside wine). */
    bool isRedirected() const noexcept { return profile.isRedirected(); }

    /** The folder JUCE now reports as the user's application-data folder. */
    juce::File appData() const;
    /** The temporary root that stands in for the home (or profile) folder. */
    juce::File home() const;

private:
    quillane::testsupport::TemporaryUserProfile profile;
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
