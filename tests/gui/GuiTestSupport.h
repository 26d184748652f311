#pragma once

// Shared pieces of the editor toolkit tests: a temporary home folder (so no
// test touches the real user settings), a headless JUCE with a processor,
// and a way to run one tick of a timer-driven object.

#include "core/BrisalAudioProcessor.h"
#include "tests/support/TemporaryUserProfile.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace guitest
{
/** A new empty home (or, on Windows, user profile) folder holding the user's
    application-data folder for its lifetime (see
    quillane::testsupport::TemporaryUserProfile); deleted afterwards. */
class ScopedTemporaryHome
{
public:
    ScopedTemporaryHome();

    /** False where the folder cannot be redirected (Windows outside wine). */
    bool isRedirected() const noexcept { return profile.isRedirected(); }

    const juce::File& getFolder() const noexcept { return folder; }
    /** The application-data folder inside it. */
    juce::File getAppDataFolder() const;
    /** The settings file the editor uses under this home. */
    juce::File getSettingsFile() const;
    /** Writes a settings file holding these keys in JUCE's XML format. */
    void writeSettings (const juce::StringPairArray& keys) const;

private:
    quillane::testsupport::TemporaryUserProfile profile;
    juce::File folder;
};

/** A headless JUCE (message manager on this thread, no window) and one
    processor; every test that builds a data model or an editor uses it. */
class ProcessorFixture : public ::testing::Test
{
protected:
    gin::Parameter& parameter (const juce::Identifier& id);
    /** Sets a parameter's plain value as the host would, without listeners. */
    void setPlain (const juce::Identifier& id, float plainValue);

    juce::ScopedJuceInitialiser_GUI juce;
    ScopedTemporaryHome home;
    BrisalAudioProcessor processor;
};

/** Runs one tick of a timer-driven object whose juce::Timer base is private:
    the tests step the editor's clock themselves instead of waiting on it. */
template <typename T>
void tick (T& timerOwner)
{
    // A C-style cast reaches the private base; it is the one place that does.
    ((juce::Timer&) timerOwner).timerCallback();
}

/** Saves an image as a PNG into $QUILLANE_GUI_SNAPSHOT_DIR when it is set,
    for looking at a render by eye. */
void saveSnapshotIfRequested (const juce::Image& image, const juce::String& name);
} // namespace guitest
