// A second process for the test of settings writers in several processes:
//   quillane_settings_writer <key> <rounds>
// writes its key in the settings file of the test that started it.
#include "tests/gui/SettingsWriter.h"
#include "tests/support/TemporaryUserProfile.h"

int main (int argc, char** argv)
{
    if (argc != 3)
        return 2;

    quillane::testsupport::joinParentUserProfile();
    guitest::writeOwnKey (juce::String::fromUTF8 (argv[1]), juce::String (argv[2]).getIntValue());
    return 0;
}
