#include "tests/clap/EditorFixture.h"

#include "tests/clap/EditorPixels.h"
#include "tests/clap/Screenshot.h"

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

void storeUserScale (const testsupport::TemporaryUserProfile& profile, double scale)
{
    const auto folder = profile.appData() / "ZorlaAudio";
    std::filesystem::create_directories (folder);
    std::ofstream (folder / "Quillane.settings")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"ScaleFactor\" val=\"" << scale
        << "\"/>\n</PROPERTIES>\n";
}

void Gui::SetUp()
{
    QuillaneTest::SetUp();
    if (HasFatalFailure())
        return;
    profile.emplace(); // after the module set up its temporary home
    if (! profile->isRedirected())
        GTEST_SKIP() << "the user's settings file cannot be moved aside here";
    gui = plugin->gui();
    ASSERT_NE (gui, nullptr);
}

void Gui::TearDown()
{
    if (created)
        gui->destroy (plugin->plugin());
}

void Gui::create()
{
    ASSERT_TRUE (gui->create (plugin->plugin(), WindowSession::api(), false));
    created = true;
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
    if (IsSkipped() || HasFatalFailure())
        return;
    if (! session.connected())
        GTEST_SKIP() << "no display";
}

void EmbeddedGui::showEditor (double hostScale)
{
    ASSERT_NO_FATAL_FAILURE (create());
    ASSERT_TRUE (gui->set_scale (plugin->plugin(), hostScale));
    const auto [width, height] = size();
    parent = session.createWindow ((int) width, (int) height);
    ASSERT_TRUE (gui->set_parent (plugin->plugin(), &parent));
    ASSERT_TRUE (gui->show (plugin->plugin()));
    pump (std::chrono::milliseconds (1500));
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

void EmbeddedGui::setBandCount (int count)
{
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
