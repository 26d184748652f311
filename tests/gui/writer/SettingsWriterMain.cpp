// A second process for the tests of the settings file in several processes:
//   quillane_settings_writer write <key> <rounds>
// writes its key in the settings file of the test that started it, and
//   quillane_settings_writer hold <marker>
// holds the settings lock (inside a settings update that writes nothing),
// says so by creating the marker file, and lets go once the test removes it.
#include "tests/gui/SettingsWriter.h"
#include "tests/support/TemporaryUserProfile.h"

namespace
{
int holdTheLock (const juce::File& marker)
{
    bool released = false;
    UserSettings::update ([&] (juce::PropertySet&) {
        if (! marker.create())
            return false;
        for (int i = 0; i < 6000 && ! released; ++i) // a minute at most
        {
            juce::Thread::sleep (10);
            released = ! marker.exists();
        }
        return false;
    });
    return released ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    quillane::testsupport::joinParentUserProfile();
    const juce::String mode (argv[argc > 1 ? 1 : 0]);
    if (mode == "write" && argc == 4)
    {
        guitest::writeOwnKey (juce::String::fromUTF8 (argv[2]), juce::String (argv[3]).getIntValue());
        return 0;
    }
    if (mode == "hold" && argc == 3)
        return holdTheLock (juce::File (juce::String::fromUTF8 (argv[2])));
    return 2;
}
