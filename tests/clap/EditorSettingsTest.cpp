// The embedded editor and the user settings file in the hostile cases: another
// process holding the settings lock, a file just under the size limit the
// plug-in reads, and a link at the settings path.
#include "tests/clap/EditorFixture.h"
#include "tests/support/JuceFiles.h"
#include "tests/support/PathSnapshot.h"
#include "tests/support/SettingsLockHolder.h"
#include "tests/support/SettingsTexts.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace quillane::test
{
namespace
{
void writeText (const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories (path.parent_path());
    std::ofstream (path, std::ios::binary) << text;
}

/** A key's value in a settings file, or what there is instead. */
std::string valueIn (const std::filesystem::path& file, const char* key)
{
    const auto xml = juce::parseXML (testsupport::toJuceFile (file));
    if (xml == nullptr)
        return "(no document)";
    for (const auto* element : xml->getChildWithTagNameIterator ("VALUE"))
        if (element->getStringAttribute ("name") == key)
            return element->getStringAttribute ("val").toStdString();
    return "(no key)";
}

class EditorSettings : public EmbeddedGui
{
protected:
    std::filesystem::path settings() const { return profile->appData() / "ZorlaAudio" / "Quillane.settings"; }

    /** Creates the editor at the host's scale 1, so its size shows the
        user scale it read. */
    void openEditor()
    {
        ASSERT_NO_FATAL_FAILURE (create());
        ASSERT_TRUE (gui->set_scale (plugin->plugin(), 1.0));
    }
};

// Each open read and wrote the settings under the lock, waiting 2 s for each
// of three accesses: three opens took 14 s while another process held it.
// Now an open waits a little at most, shows what the file holds, and what the
// user chooses meanwhile is kept and written once the lock is free.
TEST_F (EditorSettings, OpensQuicklyWhileAnotherProcessHoldsTheLockAndLosesNoChoice)
{
    writeText (settings(), testsupport::settingsWithScale ("2.0"));
    const auto before = testsupport::snapshotOf (settings());
    testsupport::SettingsLockHolder holder (testsupport::toJuceFile (QUILLANE_SETTINGS_WRITER),
                                            testsupport::toJuceFile (profile->root() / "lock-held"));
    ASSERT_TRUE (holder.holds());

    const auto start = std::chrono::steady_clock::now();
    for (int open = 0; open < 3; ++open)
    {
        openEditor();
        EXPECT_EQ (size(), std::make_pair (1300u, 1100u)) << "the stored scale of 2";
        close();
    }
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (3));

    showEditor();
    chooseScale (2);
    EXPECT_EQ (size(), std::make_pair (975u, 825u)) << "150 %";
    close();
    openEditor();
    EXPECT_EQ (size(), std::make_pair (975u, 825u)) << "the choice kept while the lock is held";
    EXPECT_EQ (testsupport::snapshotOf (settings()), before);

    // The open editor writes what waited once the lock is free: the choice
    // and the band colours drawn at the first open.
    ASSERT_TRUE (holder.release());
    pump (std::chrono::milliseconds (500));
    EXPECT_EQ (valueIn (settings(), "ScaleFactor"), "1.5");
    EXPECT_EQ (valueIn (settings(), "lowColour").size(), 8u);
    EXPECT_EQ (valueIn (settings(), "highColour").size(), 8u);
}

// Written again in the plug-in's layout the file would grow over the limit,
// and every later read would refuse it: it is left as it was, and the scale
// chosen is kept in memory.
TEST_F (EditorSettings, AFileJustUnderTheSizeLimitIsLeftAsItWasAndTheChosenScaleKept)
{
    writeText (settings(), testsupport::settingsJustUnderTheSizeLimit ("2.0"));
    ASSERT_EQ (std::filesystem::file_size (settings()), 1'030'920u);
    const auto before = testsupport::snapshotOf (settings());

    showEditor();
    EXPECT_EQ (size(), std::make_pair (1300u, 1100u)) << "the stored scale of 2";
    chooseScale (2);
    EXPECT_EQ (size(), std::make_pair (975u, 825u)) << "150 %";
    close();
    openEditor();
    EXPECT_EQ (size(), std::make_pair (975u, 825u)) << "the choice kept";
    EXPECT_EQ (testsupport::snapshotOf (settings()), before);
}

#if ! defined(_WIN32)
// A link at the settings path (to a file kept with the user's other
// settings, say) was replaced by a file of its own.
TEST_F (EditorSettings, ALinkAtTheSettingsPathStaysALinkAndItsTargetHoldsTheValues)
{
    const auto target = profile->root() / "kept" / "quillane.settings";
    writeText (target, testsupport::settingsWithScale ("2.0"));
    std::filesystem::create_directories (settings().parent_path());
    std::filesystem::create_symlink (target, settings());

    openEditor();
    EXPECT_EQ (size(), std::make_pair (1300u, 1100u)) << "the stored scale of 2";
    close();

    ASSERT_TRUE (std::filesystem::is_symlink (settings()));
    EXPECT_EQ (std::filesystem::read_symlink (settings()), target);
    EXPECT_EQ (valueIn (target, "ScaleFactor"), "2.0");
    EXPECT_EQ (valueIn (target, "lowColour").size(), 8u) << "the band colours drawn at the first open";
    EXPECT_EQ (valueIn (target, "highColour").size(), 8u);
}
#endif
} // namespace
} // namespace quillane::test
