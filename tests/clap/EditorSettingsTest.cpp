// The embedded editor and the user settings file in the hostile cases: another
// process holding the settings lock, a file just under the size limit the
// plug-in reads, and a link at the settings path.
#include "tests/clap/QuillaneFixture.h"
#include "tests/clap/WindowSession.h"
#include "tests/support/JuceFiles.h"
#include "tests/support/PathSnapshot.h"
#include "tests/support/SettingsLockHolder.h"
#include "tests/support/SettingsTexts.h"
#include "tests/support/TemporaryUserProfile.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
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

std::string scaleOnly (const std::string& scale)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"ScaleFactor\" val=\"" + scale
           + "\"/>\n</PROPERTIES>\n";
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

class EditorSettings : public QuillaneTest
{
protected:
    void SetUp() override
    {
        QuillaneTest::SetUp();
        profile.emplace(); // after the module set up its temporary home
        if (! profile->isRedirected())
            GTEST_SKIP() << "the user's settings file cannot be moved aside here";
        gui = plugin->gui();
        ASSERT_NE (gui, nullptr);
    }

    void TearDown() override { close(); }

    std::filesystem::path settings() const { return profile->appData() / "ZorlaAudio" / "Quillane.settings"; }

    void create()
    {
        ASSERT_TRUE (gui->create (plugin->plugin(), WindowSession::api(), false));
        created = true;
        ASSERT_TRUE (gui->set_scale (plugin->plugin(), 1.0));
    }

    void close()
    {
        if (created)
            gui->destroy (plugin->plugin());
        created = false;
    }

    /** Creates the editor and shows it in a window of the session's own, of
        the editor's size. */
    void createAndShow()
    {
        ASSERT_TRUE (session.connected()) << "the editor is clicked in on a display";
        create();
        parent = session.createWindow ((int) size().first, (int) size().second);
        ASSERT_TRUE (gui->set_parent (plugin->plugin(), &parent));
        ASSERT_TRUE (gui->show (plugin->plugin()));
        pump (std::chrono::milliseconds (1000));
    }

    std::pair<std::uint32_t, std::uint32_t> size() const
    {
        std::uint32_t width = 0, height = 0;
        EXPECT_TRUE (gui->get_size (plugin->plugin(), &width, &height));
        return { width, height };
    }

    /** Runs the host's side of the event loop for a while. */
    void pump (std::chrono::milliseconds duration)
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end)
        {
            host->pumpFds (5);
            session.dispatchEvents (5);
            host->runTimers();
            host->pumpMainThread();
        }
    }

    /** Chooses the scale in the row of the scale menu (0 for "50%" to 7 for
        "400%"), as a user does: the header of the band page (at (487, 422)
        at scale 1) opens the information popup, its scale chooser at
        (595, 495) the menu of eight rows of 25. */
    void chooseScale (int row)
    {
        const int scale = (int) size().first / 650;
        session.click (487 * scale, 422 * scale);
        pump (std::chrono::milliseconds (600));
        session.click (595 * scale, 495 * scale);
        auto menu = session.findMenuWindow();
        for (int i = 0; i < 30 && ! menu.has_value(); ++i)
        {
            pump (std::chrono::milliseconds (100));
            menu = session.findMenuWindow();
        }
        ASSERT_TRUE (menu.has_value()) << "no menu opened";
        pump (std::chrono::milliseconds (300)); // the menu takes the pointer only once it is shown

        const int rowHeight = 25 * scale;
        const int border = (menu->height - 8 * rowHeight) / 2;
        session.clickOnScreen (menu->x + menu->width / 2, menu->y + border + row * rowHeight + rowHeight / 2);
        pump (std::chrono::milliseconds (500));
    }

    // Destroyed after TearDown, so the editor never outlives its parent window.
    WindowSession session;
    std::optional<testsupport::TemporaryUserProfile> profile;
    const clap_plugin_gui_t* gui = nullptr;
    bool created = false;
    clap_window_t parent {};
};

// Each open read and wrote the settings under the lock, waiting 2 s for each
// of three accesses: three opens took 14 s while another process held it.
// Now an open waits a little at most, shows what the file holds, and what the
// user chooses meanwhile is kept and written once the lock is free.
TEST_F (EditorSettings, OpensQuicklyWhileAnotherProcessHoldsTheLockAndLosesNoChoice)
{
    writeText (settings(), scaleOnly ("2.0"));
    const auto before = testsupport::snapshotOf (settings());
    testsupport::SettingsLockHolder holder (testsupport::toJuceFile (QUILLANE_SETTINGS_WRITER),
                                            testsupport::toJuceFile (profile->root() / "lock-held"));
    ASSERT_TRUE (holder.holds());

    const auto start = std::chrono::steady_clock::now();
    for (int open = 0; open < 3; ++open)
    {
        create();
        EXPECT_EQ (size(), std::make_pair (1300u, 1100u)) << "the stored scale of 2";
        close();
    }
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (3));

    createAndShow();
    chooseScale (2);
    EXPECT_EQ (size(), std::make_pair (975u, 825u)) << "150 %";
    close();
    create();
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

    createAndShow();
    EXPECT_EQ (size(), std::make_pair (1300u, 1100u)) << "the stored scale of 2";
    chooseScale (2);
    EXPECT_EQ (size(), std::make_pair (975u, 825u)) << "150 %";
    close();
    create();
    EXPECT_EQ (size(), std::make_pair (975u, 825u)) << "the choice kept";
    EXPECT_EQ (testsupport::snapshotOf (settings()), before);
}

#if ! defined(_WIN32)
// A link at the settings path (to a file kept with the user's other
// settings, say) was replaced by a file of its own.
TEST_F (EditorSettings, ALinkAtTheSettingsPathStaysALinkAndItsTargetHoldsTheValues)
{
    const auto target = profile->root() / "kept" / "quillane.settings";
    writeText (target, scaleOnly ("2.0"));
    std::filesystem::create_directories (settings().parent_path());
    std::filesystem::create_symlink (target, settings());

    create();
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
