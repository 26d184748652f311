/*
 * Drives the plug-in's editor from the host's side, first through its GUI extension alone, then
 * embedded in a real window that is clicked and captured. A test shows the editor, acts on it with
 * clicks or parameter changes, and reads back pixels, sizes or sent events. Nothing runs in the
 * background here: after each action the event loop has to be pumped before its effect can be
 * looked at. Clicks inside the popup are scaled from the editor's current width, so they also land
 * at other user scales.
 */
#include "tests/clap/EditorFixture.h"

#include "tests/clap/EditorPixels.h"
#include "tests/clap/Screenshot.h"
#include "tests/support/DisplayRequirement.h"
#include "tests/support/SettingsTexts.h"

#include <juce_core/juce_core.h>

#include <filesystem>
#include <fstream>

namespace quillane::test
{
namespace
{
#if defined(_WIN32)
constexpr const char* platformSuffix = "-windows";
#else
constexpr const char* platformSuffix = "-linux";
#endif
} // namespace

// Has to run before the editor reads its settings. The stream is a temporary, so the file is
// closed and complete when this returns.
void storeUserScale (const testsupport::TemporaryUserProfile& profile, double scale)
{
    const auto folder = profile.appData() / "ZorlaAudio";
    std::filesystem::create_directories (folder);
    std::ofstream (folder / "Quillane.settings") << testsupport::settingsWithScale (juce::String (scale).toStdString());
}

void Gui::SetUp()
{
    QuillaneTest::SetUp();
    // An ASSERT that fails in the base only leaves the base's function, so the failure has to be
    // asked for here.
    if (HasFatalFailure())
        return;
    profile.emplace(); // after the module set up its temporary home
    if (! profile->isRedirected())
        GTEST_SKIP() << "the user's settings file cannot be moved aside here";
    gui = plugin->gui();
    ASSERT_NE (gui, nullptr);
}

// GoogleTest calls this even when SetUp skipped or failed. Then created is still false and the
// null gui is not touched.
void Gui::TearDown()
{
    close();
}

void Gui::create()
{
    // The last argument asks for an embedded editor, not a floating one. If creation fails the
    // ASSERT returns before created is set, so close() has nothing to destroy.
    ASSERT_TRUE (gui->create (plugin->plugin(), WindowSession::api(), false));
    created = true;
}

void Gui::close()
{
    // The flag makes a second close harmless, as when a test closes the editor itself and TearDown
    // follows.
    if (created)
        gui->destroy (plugin->plugin());
    created = false;
}

std::pair<std::uint32_t, std::uint32_t> Gui::size() const
{
    std::uint32_t width = 0, height = 0;
    EXPECT_TRUE (gui->get_size (plugin->plugin(), &width, &height));
    return { width, height };
}

void EmbeddedGui::SetUp()
{
    Gui::SetUp();
    // A skip in the base returns from the base alone, so it is checked along with failures.
    if (IsSkipped() || HasFatalFailure())
        return;
    QUILLANE_TEST_NEEDS_DISPLAY (session.connected());
}

void EmbeddedGui::showEditor (double hostScale)
{
    ASSERT_NO_FATAL_FAILURE (create());
    ASSERT_TRUE (gui->set_scale (plugin->plugin(), hostScale));
    // Asked only after the scale is set, because the size depends on it and the parent window is
    // made to fit.
    const auto [width, height] = size();
    parent = session.createWindow ((int) width, (int) height);
    ASSERT_TRUE (gui->set_parent (plugin->plugin(), &parent));
    ASSERT_TRUE (gui->show (plugin->plugin()));
    pump (std::chrono::milliseconds (1500));
}

// Returns without pumping, so the caller runs the loop before it looks at the window.
void EmbeddedGui::showAnotherEditor (PluginInstance& instance, clap_window_t& window)
{
    const auto* otherGui = instance.gui();
    ASSERT_TRUE (otherGui->create (instance.plugin(), WindowSession::api(), false));
    ASSERT_TRUE (otherGui->set_scale (instance.plugin(), 1.0));
    window = session.createWindow (650, 550);
    ASSERT_TRUE (otherGui->set_parent (instance.plugin(), &window));
    ASSERT_TRUE (otherGui->show (instance.plugin()));
}

void EmbeddedGui::embedAndShow (int bandCount, double hostScale)
{
    ASSERT_NO_FATAL_FAILURE (activate());
    ASSERT_NO_FATAL_FAILURE (showEditor (hostScale));
    if (bandCount != 1)
        setBandCount (bandCount);
}

void EmbeddedGui::pump (std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    // The time is checked between rounds only, so the last round may run past the end. A duration
    // of zero does no round at all.
    while (std::chrono::steady_clock::now() < end)
    {
        host->pumpFds (5);
        session.dispatchEvents (5);
        host->runTimers();
        host->pumpMainThread();
    }
}

std::vector<std::uint32_t> EmbeddedGui::look()
{
    session.flush();
    return session.capture (650, 550);
}

std::vector<std::uint32_t> EmbeddedGui::capture (const std::string& snapshotName, int scale)
{
    session.flush();
    auto pixels = session.capture (650 * scale, 550 * scale);
    EXPECT_EQ (pixels.size(), 650u * 550u * (size_t) (scale * scale));
    saveScreenshot (pixels, 650 * scale, 550 * scale, snapshotName + platformSuffix);
    return pixels;
}

void EmbeddedGui::click (std::pair<int, int> point)
{
    session.click (point.first, point.second);
    pump (std::chrono::milliseconds (300));
}

/** The points of the window are the editor's units times its whole scale. */
void EmbeddedGui::openInfoPopup()
{
    // At a width of 1300 the scale is 2, and the header at (487, 422) is clicked at (974, 844).
    const auto scale = size().first / 650.0;
    session.click ((int) (at::header.first * scale), (int) (at::header.second * scale));
    pump (std::chrono::milliseconds (600));
}

std::optional<WindowSession::ScreenArea> EmbeddedGui::openScaleMenu()
{
    const auto scale = size().first / 650.0;
    session.click ((int) (at::scaleChooser.first * scale), (int) (at::scaleChooser.second * scale));
    auto menu = session.findMenuWindow();
    // Up to 30 waits of 100 ms, so about three seconds before an empty result tells the caller
    // that no menu came.
    for (int i = 0; i < 30 && ! menu.has_value(); ++i)
    {
        pump (std::chrono::milliseconds (100));
        menu = session.findMenuWindow();
    }
    pump (std::chrono::milliseconds (300)); // the menu takes the pointer only once it is shown
    return menu;
}

void EmbeddedGui::chooseScaleRow (const WindowSession::ScreenArea& menu, int row)
{
    const auto rowHeight = (int) (25 * size().first / 650.0);
    // What the eight rows leave of the menu's height is shared by the top and bottom borders. With
    // rows of 25 and a height of 204 the border is 2, and row 2 is clicked 2 + 50 + 12 = 64 below
    // the menu's top.
    const int border = (menu.height - 8 * rowHeight) / 2;
    session.clickOnScreen (menu.x + menu.width / 2, menu.y + border + row * rowHeight + rowHeight / 2);
    pump (std::chrono::milliseconds (500));
}

void EmbeddedGui::chooseScale (int row)
{
    openInfoPopup();
    const auto menu = openScaleMenu();
    ASSERT_TRUE (menu.has_value()) << "no menu opened";
    chooseScaleRow (*menu, row);
}

void EmbeddedGui::setBandCount (int count)
{
    // The parameter is set in its 0 to 1 range: 1 band gives 0, 3 give 0.5 and 5 give 1.
    setParameter ("global_band_count", (count - 1) / 4.0);
    pump (std::chrono::milliseconds (1000));
}

EmbeddedGui::Sent EmbeddedGui::processAndCollect (const std::string& identifier)
{
    return processAndCollect (*plugin, identifier);
}

EmbeddedGui::Sent EmbeddedGui::processAndCollect (PluginInstance& instance, const std::string& identifier)
{
    ChannelBuffers audio (2, 64);
    OutputEventList out;
    // Input and output are the same buffers, and the null stands for no input events, so what
    // arrives in out was not prompted by an event of this block.
    EXPECT_EQ (instance.process (audio.pointers(), audio.pointers(), 64, nullptr, &out), CLAP_PROCESS_CONTINUE);
    const auto id = parameterId (identifier);
    Sent sent;
    for (const auto& gesture : out.gestures())
        if (gesture.param_id == id)
            (gesture.header.type == CLAP_EVENT_PARAM_GESTURE_BEGIN ? sent.begins : sent.ends)++;
    for (const auto& value : out.paramValues())
        if (value.param_id == id)
            sent.values.push_back (value.value);
    return sent;
}

void EmbeddedGui::expectTheSwitchToShowTheHostSwitchingOff (const std::vector<std::uint32_t>& painted)
{
    setParameter ("global_enable", 0.0);
    pump (std::chrono::milliseconds (500));
    EXPECT_NE (switchArea (look()), switchArea (painted));
}
} // namespace quillane::test
