#pragma once

// For tests that use JUCE: another process holding the settings lock.

#include <juce_core/juce_core.h>

namespace quillane::testsupport
{
/** A second process that holds the lock of the plug-in's settings file, as
    another host running the plug-in may, until release(): the settings
    writer program ("quillane_settings_writer hold <marker>"), which creates
    the marker file once it holds the lock and lets go once it is removed.
    The marker lies in a folder of the test's. */
class SettingsLockHolder
{
public:
    SettingsLockHolder (const juce::File& writerProgram, const juce::File& markerFile) : marker (markerFile)
    {
        marker.deleteFile();
        if (child.start (juce::StringArray { writerProgram.getFullPathName(), "hold", marker.getFullPathName() }, 0))
            for (int i = 0; i < 3000 && ! marker.exists() && child.isRunning(); ++i)
                juce::Thread::sleep (10);
    }

    ~SettingsLockHolder() { release(); }

    SettingsLockHolder (const SettingsLockHolder&) = delete;
    SettingsLockHolder& operator= (const SettingsLockHolder&) = delete;

    bool holds() const { return marker.exists() && child.isRunning(); }

    /** Lets the lock go; true when the other process then ended as it should. */
    bool release()
    {
        if (released)
            return true;
        released = true;
        marker.deleteFile();
        return child.waitForProcessToFinish (30000) && child.getExitCode() == 0;
    }

private:
    juce::File marker;
    juce::ChildProcess child;
    bool released = false;
};
} // namespace quillane::testsupport
