#include "tests/clap/QuillaneFixture.h"
#include "tests/clap/Screenshot.h"
#include "tests/clap/WindowSession.h"
#include "tests/support/PathSnapshot.h"
#include "tests/support/TemporaryUserProfile.h"
#include "tests/support/ThreadNames.h"

#if ! defined(_WIN32)
 #include <sys/stat.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quillane::test
{
namespace
{
/** Stores a user scale in the settings file the editor reads. */
void storeUserScale (const testsupport::TemporaryUserProfile& profile, double scale)
{
    const auto folder = profile.appData() / "ZorlaAudio";
    std::filesystem::create_directories (folder);
    std::ofstream (folder / "Quillane.settings")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"ScaleFactor\" val=\"" << scale
        << "\"/>\n</PROPERTIES>\n";
}

#if defined(_WIN32)
constexpr const char* platformSuffix = "-windows";
#else
constexpr const char* platformSuffix = "-linux";
#endif

/** Points of the editor's window at scale 1. The band page lies at
    (40, 210, 570, 300): the band strip in its upper left, the crossover
    column at x 289..360 (high cut on top), the header in the lower right;
    the information popup takes the page's place. */
namespace at
{
/** The band buttons share the visualiser's width with gaps of 5, 30 below
    its top. */
inline std::pair<int, int> bandButton (int band, int bandCount)
{
    const double width = (570.0 - 5.0 * (bandCount - 1)) / bandCount;
    return { 40 + (int) (band * (width + 5.0) + width / 2.0), 45 };
}
constexpr std::pair<int, int> mute { 120, 225 };
constexpr std::pair<int, int> highCut { 324, 240 };
constexpr std::pair<int, int> header { 487, 422 };
constexpr std::pair<int, int> popupCross { 595, 225 };
constexpr std::pair<int, int> scaleChooser { 595, 495 };
} // namespace at

/** The part of a capture of the 650 x 550 window inside a rectangle. */
std::vector<std::uint32_t> region (const std::vector<std::uint32_t>& pixels, int x, int y, int w, int h)
{
    std::vector<std::uint32_t> area;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            area.push_back (pixels[(size_t) (row * 650 + column)]);
    return area;
}

double shareThatDiffers (const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    size_t differing = 0;
    for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        differing += a[i] != b[i] ? 1 : 0;
    return a.empty() ? 0.0 : (double) differing / (double) a.size();
}

/** The global enable switch at (5, 125, 30, 40) of a 650-wide capture. */
std::vector<std::uint32_t> switchArea (const std::vector<std::uint32_t>& pixels)
{
    return region (pixels, 5, 125, 30, 40);
}

size_t colourCount (const std::vector<std::uint32_t>& pixels)
{
    return std::set<std::uint32_t> (pixels.begin(), pixels.end()).size();
}

/** The sum of a 0xRRGGBB pixel's channels. */
int lightness (std::uint32_t pixel)
{
    return (int) ((pixel >> 16) & 0xff) + (int) ((pixel >> 8) & 0xff) + (int) (pixel & 0xff);
}

class Gui : public QuillaneTest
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

    void TearDown() override
    {
        if (created)
            gui->destroy (plugin->plugin());
    }

    void create()
    {
        ASSERT_TRUE (gui->create (plugin->plugin(), WindowSession::api(), false));
        created = true;
    }

    std::pair<std::uint32_t, std::uint32_t> size() const
    {
        std::uint32_t width = 0, height = 0;
        EXPECT_TRUE (gui->get_size (plugin->plugin(), &width, &height));
        return { width, height };
    }

    /** Activates, creates the editor at scale 1 and shows it in a window of
        the session's own. */
    void embedAndShow()
    {
        activate();
        create();
        ASSERT_TRUE (gui->set_scale (plugin->plugin(), 1.0));
        parent = session.createWindow (650, 550);
        ASSERT_TRUE (gui->set_parent (plugin->plugin(), &parent));
        ASSERT_TRUE (gui->show (plugin->plugin()));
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

    /** The window as the user sees it now. */
    std::vector<std::uint32_t> look()
    {
        session.flush();
        return session.capture (650, 550);
    }

    /** The host switches the global enable off; the switch, painted on in
        painted, shows it. */
    void expectTheSwitchToShowTheHostSwitchingOff (const std::vector<std::uint32_t>& painted)
    {
        setParameter ("global_enable", 0.0);
        pump (std::chrono::milliseconds (500));
        EXPECT_NE (switchArea (look()), switchArea (painted));
    }

    /** Processes one block with no input events and returns what the
        plug-in sent: gestures and values of one parameter. */
    struct Sent
    {
        int begins = 0, ends = 0;
        std::vector<double> values;
    };
    Sent processAndCollect (const std::string& identifier)
    {
        ChannelBuffers audio (2, 64);
        OutputEventList out;
        EXPECT_EQ (plugin->process (audio.pointers(), audio.pointers(), 64, nullptr, &out), CLAP_PROCESS_CONTINUE);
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

    void click (std::pair<int, int> point)
    {
        session.click (point.first, point.second);
        pump (std::chrono::milliseconds (300));
    }

    /** Sets the band count as the host would and lets the band selector
        settle on its new widths. */
    void setBandCount (int count)
    {
        setParameter ("global_band_count", (count - 1) / 4.0);
        pump (std::chrono::milliseconds (1000));
    }

    /** The window as the user sees it, at the editor's base size times the
        scale, also saved as a screenshot for a person to look at. */
    std::vector<std::uint32_t> capture (const std::string& snapshotName, int scale = 1)
    {
        session.flush();
        auto pixels = session.capture (650 * scale, 550 * scale);
        EXPECT_EQ (pixels.size(), 650u * 550u * (size_t) (scale * scale));
        saveScreenshot (pixels, 650 * scale, 550 * scale, snapshotName + platformSuffix);
        return pixels;
    }

    // Destroyed after TearDown, so the editor never outlives its parent window.
    WindowSession session;
    std::optional<testsupport::TemporaryUserProfile> profile;
    const clap_plugin_gui_t* gui = nullptr;
    bool created = false;
    clap_window_t parent {};
};

TEST_F (Gui, OffersOnlyTheEmbeddedWindowApiOfItsPlatform)
{
    const auto* native = WindowSession::api();
    const auto* other = std::strcmp (native, CLAP_WINDOW_API_X11) == 0 ? CLAP_WINDOW_API_WIN32 : CLAP_WINDOW_API_X11;
    EXPECT_TRUE (gui->is_api_supported (plugin->plugin(), native, false));
    EXPECT_FALSE (gui->is_api_supported (plugin->plugin(), native, true));
    EXPECT_FALSE (gui->is_api_supported (plugin->plugin(), other, false));
    EXPECT_FALSE (gui->is_api_supported (plugin->plugin(), CLAP_WINDOW_API_COCOA, false));
    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (gui->get_preferred_api (plugin->plugin(), &api, &floating));
    EXPECT_STREQ (api, native);
    EXPECT_FALSE (floating);
    EXPECT_FALSE (gui->create (plugin->plugin(), native, true));
    EXPECT_FALSE (gui->create (plugin->plugin(), other, false));
    EXPECT_FALSE (gui->can_resize (plugin->plugin()));
}

TEST_F (Gui, ResizeHintsKeepTheEditorsProportionsAndRefuseNoTarget)
{
    clap_gui_resize_hints_t hints { true, true, false, 0, 0 };
    ASSERT_TRUE (gui->get_resize_hints (plugin->plugin(), &hints));
    EXPECT_FALSE (hints.can_resize_horizontally);
    EXPECT_FALSE (hints.can_resize_vertically);
    EXPECT_TRUE (hints.preserve_aspect_ratio);
    EXPECT_EQ (std::make_pair (hints.aspect_ratio_width, hints.aspect_ratio_height), std::make_pair (650u, 550u));
    EXPECT_FALSE (gui->get_resize_hints (plugin->plugin(), nullptr));
}

TEST_F (Gui, SizeIsTheLogicalSizeTimesHostAndUserScale)
{
    storeUserScale (*profile, 1.5);
    create();
    struct Case
    {
        double hostScale;
        bool accepted;
        std::uint32_t width, height;
    };
    // A scale the editor would ignore is refused; a fractional total scale
    // gives the pixels the editor covers whole (1218.75 x 1031.25 at 1.875).
    const Case cases[] {
        { 1.0, true, 975, 825 },       { 2.0, true, 1950, 1650 },      { std::nan (""), false, 1950, 1650 },
        { -1.0, false, 1950, 1650 },   { 0.0, false, 1950, 1650 },     { 16.0, true, 15600, 13200 },
        { 16.5, false, 15600, 13200 }, { 1.0e9, false, 15600, 13200 }, { HUGE_VAL, false, 15600, 13200 },
        { 1.25, true, 1218, 1031 },    { 1.0, true, 975, 825 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hostScale);
        EXPECT_EQ (gui->set_scale (plugin->plugin(), c.hostScale), c.accepted);
        EXPECT_EQ (size(), std::make_pair (c.width, c.height));
    }

    std::uint32_t width = 100, height = 100;
    EXPECT_TRUE (gui->adjust_size (plugin->plugin(), &width, &height));
    EXPECT_EQ (std::make_pair (width, height), size());
    EXPECT_TRUE (gui->set_size (plugin->plugin(), 975, 825));
    EXPECT_FALSE (gui->set_size (plugin->plugin(), 700, 600));
}

TEST_F (Gui, WithoutAStoredScaleTheHostScaleAlone)
{
    create();
    EXPECT_EQ (size(), std::make_pair (650u, 550u));
    EXPECT_TRUE (gui->set_scale (plugin->plugin(), 2.0));
    EXPECT_EQ (size(), std::make_pair (1300u, 1100u));
}

TEST_F (Gui, OnlyAScaleChangeAsksTheHostToResizeEvenAfterAReopen)
{
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE (opening);
        host->resetCallCounts();
        create();
        EXPECT_EQ (host->callCount (HostCall::GuiRequestResize), 0);
        ASSERT_TRUE (gui->set_scale (plugin->plugin(), 2.0));
        EXPECT_EQ (host->callCount (HostCall::GuiRequestResize), 1);
        gui->destroy (plugin->plugin());
        created = false;
    }
}

TEST_F (Gui, EmbedsPaintsFollowsTheHostAndSendsGestures)
{
    if (! session.connected())
        GTEST_SKIP() << "no display";

    embedAndShow();
    if (HasFatalFailure())
        return;
#if defined(_WIN32)
    // The host's own message loop runs the editor: no timer, no descriptors.
    EXPECT_TRUE (host->timers().empty());
#else
    EXPECT_FALSE (host->fds().empty());
    EXPECT_FALSE (host->timers().empty());
#endif

    pump (std::chrono::milliseconds (1500));
    const auto painted = look();
    ASSERT_EQ (painted.size(), 650u * 550u);
    EXPECT_GT (colourCount (painted), 50u) << "the editor did not paint";
    expectTheSwitchToShowTheHostSwitchingOff (painted);

    // Clicking the switch turns the global enable back on inside a gesture.
    host->resetCallCounts();
    session.click (20, 145);
    pump (std::chrono::milliseconds (500));
    EXPECT_GT (host->callCount (HostCall::ParamsRequestFlush), 0);

    const auto sent = processAndCollect ("global_enable");
    EXPECT_EQ (sent.begins, 1);
    EXPECT_EQ (sent.ends, 1);
    EXPECT_NE (std::find (sent.values.begin(), sent.values.end(), 1.0), sent.values.end());
    EXPECT_DOUBLE_EQ (parameterValue ("global_enable"), 1.0);

    gui->destroy (plugin->plugin());
    created = false;
    EXPECT_TRUE (host->fds().empty());
    EXPECT_TRUE (host->timers().empty());
}

TEST_F (Gui, ASecondParentWindowTakesTheEditorAndTheFirstMayClose)
{
    if (! session.connected())
        GTEST_SKIP() << "no display";

    embedAndShow();
    if (HasFatalFailure())
        return;
    pump (std::chrono::milliseconds (500));
    EXPECT_TRUE (gui->set_parent (plugin->plugin(), &parent)); // the same window again changes nothing

    const auto first = parent;
    parent = session.createWindow (650, 550);
    ASSERT_TRUE (gui->set_parent (plugin->plugin(), &parent));
    session.destroyWindow (first);
    pump (std::chrono::milliseconds (1500));
    const auto painted = look();
    saveScreenshot (painted, 650, 550, "reparented");
    ASSERT_EQ (painted.size(), 650u * 550u);
    EXPECT_GT (colourCount (painted), 50u) << "the editor did not paint in the second window";

    // The editor lives on in it.
    expectTheSwitchToShowTheHostSwitchingOff (painted);
}

TEST_F (Gui, AReopenedEditorStaysHiddenUntilShown)
{
    if (! session.connected())
        GTEST_SKIP() << "no display";

    embedAndShow();
    if (HasFatalFailure())
        return;
    pump (std::chrono::milliseconds (500));
    gui->destroy (plugin->plugin());
    created = false;

    // The host's window is black where no editor shows.
    create();
    ASSERT_TRUE (gui->set_scale (plugin->plugin(), 1.0));
    ASSERT_TRUE (gui->set_parent (plugin->plugin(), &parent));
    pump (std::chrono::milliseconds (1000));
    const auto hidden = look();
    EXPECT_EQ (std::set<std::uint32_t> (hidden.begin(), hidden.end()), std::set<std::uint32_t> { 0 });

    ASSERT_TRUE (gui->show (plugin->plugin()));
    pump (std::chrono::milliseconds (1000));
    EXPECT_GT (colourCount (look()), 50u);
}

TEST_F (Gui, AtFractionalScalesEveryReportedPixelIsPainted)
{
    if (! session.connected())
        GTEST_SKIP() << "no display";

    activate();
    for (const auto scale : { 1.25, 1.5, 1.75 })
    {
        SCOPED_TRACE (scale);
        create();
        ASSERT_TRUE (gui->set_scale (plugin->plugin(), scale));
        const auto [width, height] = size();
        EXPECT_EQ (width, (std::uint32_t) std::floor (650 * scale));
        EXPECT_EQ (height, (std::uint32_t) std::floor (550 * scale));

        parent = session.createWindow ((int) width, (int) height);
        ASSERT_TRUE (gui->set_parent (plugin->plugin(), &parent));
        ASSERT_TRUE (gui->show (plugin->plugin()));
        pump (std::chrono::milliseconds (1000));
        session.flush();
        const auto pixels = session.capture ((int) width, (int) height);
        saveScreenshot (pixels, (int) width, (int) height, "scale-" + std::to_string (scale));
        ASSERT_EQ (pixels.size(), (size_t) width * height);

        // The right column and the bottom row show the dark plate as the
        // pixels beside them do (its gradient changes a channel by a few
        // steps there), not the window's light grey behind a pixel the
        // editor covers only in part (about 140 on every channel).
        const auto at = [&] (std::uint32_t x, std::uint32_t y) { return pixels[(size_t) (y * width + x)]; };
        const auto lighter = [&] (std::uint32_t edge, std::uint32_t inside) {
            return lightness (edge) > lightness (inside) + 48 ? 1 : 0;
        };
        int lighterEdgePixels = 0;
        for (std::uint32_t y = 0; y < height; ++y)
            lighterEdgePixels += lighter (at (width - 1, y), at (width - 3, y));
        for (std::uint32_t x = 0; x < width; ++x)
            lighterEdgePixels += lighter (at (x, height - 1), at (x, height - 3));
        EXPECT_EQ (lighterEdgePixels, 0);

        gui->destroy (plugin->plugin());
        created = false;
        session.destroyWindow (parent);
    }
}

// A pipe there made opening the editor wait for ever, with every other
// instance of the host waiting behind it; a link to /dev/zero crashed it.
TEST_F (Gui, OpensWhateverLiesAtTheSettingsPathAndLeavesItAlone)
{
    const auto folder = profile->appData() / "ZorlaAudio";
    const auto settings = folder / "Quillane.settings";
    struct Case
    {
        const char* what;
        std::function<void()> place;
    };
    const Case cases[]
    {
#if ! defined(_WIN32)
        { "a pipe", [&] { ASSERT_EQ (::mkfifo (settings.c_str(), 0600), 0); } },
            { "a link to /dev/zero", [&] { std::filesystem::create_symlink ("/dev/zero", settings); } },
#endif
            { "a file too large, holding a scale of 2", [&] {
                 std::ofstream (settings) << "<PROPERTIES><VALUE name=\"ScaleFactor\" val=\"2.0\"/></PROPERTIES>"
                                          << std::string (2 << 20, ' ');
             } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::filesystem::remove_all (settings);
        std::filesystem::create_directories (folder);
        c.place();
        const auto before = testsupport::snapshotOf (settings);

        create();
        EXPECT_EQ (size(), std::make_pair (650u, 550u)); // the user scale of a settings file not read
        gui->destroy (plugin->plugin());
        created = false;
        EXPECT_EQ (testsupport::snapshotOf (settings), before);
    }
}

TEST_F (Gui, AnEditorValueTheHostRefusedIsSentInTheNextBlock)
{
    if (! session.connected())
        GTEST_SKIP() << "no display";

    embedAndShow();
    if (HasFatalFailure())
        return;
    pump (std::chrono::milliseconds (1500));

    // The global enable switch at (5, 125, 30, 40), switched off by the host
    // and back on by a click.
    setParameter ("global_enable", 0.0);
    pump (std::chrono::milliseconds (500));
    session.click (20, 145);
    pump (std::chrono::milliseconds (500));

    ChannelBuffers audio (2, 64);
    OutputEventList refusing (0);
    ASSERT_EQ (plugin->process (audio.pointers(), audio.pointers(), 64, nullptr, &refusing), CLAP_PROCESS_CONTINUE);
    EXPECT_GT (refusing.rejectedCount(), 0u);

    OutputEventList out;
    ASSERT_EQ (plugin->process (audio.pointers(), audio.pointers(), 64, nullptr, &out), CLAP_PROCESS_CONTINUE);
    const auto enable = parameterId ("global_enable");
    bool sentOn = false;
    for (const auto& value : out.paramValues())
        sentOn = sentOn || (value.param_id == enable && value.value == 1.0);
    EXPECT_TRUE (sentOn);
    EXPECT_DOUBLE_EQ (parameterValue ("global_enable"), 1.0);
}

std::uint32_t pixelAt (const std::vector<std::uint32_t>& pixels, int x, int y)
{
    return pixels[(size_t) (y * 650 + x)];
}

int channel (std::uint32_t pixel, int shift)
{
    return (int) ((pixel >> shift) & 0xffu);
}

bool isWhite (std::uint32_t pixel)
{
    return channel (pixel, 16) > 225 && channel (pixel, 8) > 225 && channel (pixel, 0) > 225;
}

int contrast (std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (const int shift : { 16, 8, 0 })
        most = std::max (most, std::abs (channel (a, shift) - channel (b, shift)));
    return most;
}

/** How a band button's top edge looks: a white outline (hovered), one in
    the band's colour (selected), or none (only the faint top of its fill). */
enum class Edge
{
    white,
    coloured,
    none
};

/** With three bands the buttons lie at x 0, 192 and 383 of the visualiser
    (x 40 in the editor), 187 wide, from y 30 to 60. */
constexpr int buttonCentreX[3] { 40 + 93, 40 + 285, 40 + 476 };

Edge edgeOf (const std::vector<std::uint32_t>& pixels, int band)
{
    const auto edge = pixelAt (pixels, buttonCentreX[band], 30);
    if (isWhite (edge))
        return Edge::white;
    return contrast (edge, pixelAt (pixels, buttonCentreX[band], 33)) > 40 ? Edge::coloured : Edge::none;
}

const char* name (Edge edge)
{
    return edge == Edge::white ? "white" : edge == Edge::coloured ? "coloured" : "none";
}

TEST_F (Gui, PointerHoversAndSelectsBandsAndTheStepperCountsThem)
{
    if (! session.connected())
        GTEST_SKIP() << "no display";

    embedAndShow();
    if (HasFatalFailure())
        return;
    setParameter ("global_band_count", 0.5); // three bands
    session.moveTo (20, 300); // over the plate, away from every band
    pump (std::chrono::milliseconds (1500)); // the buttons grow from one to three

    const auto away = [this] { session.moveTo (20, 300); };
    struct Step
    {
        const char* what;
        std::function<void()> action;
        Edge edges[3];
    };
    const Step steps[] {
        { "the data model starts with band 0 hovered and selected", [] {}, { Edge::white, Edge::none, Edge::none } },
        { "pointer over band 1",
          [&] { session.moveTo (buttonCentreX[1], 45); },
          { Edge::coloured, Edge::white, Edge::none } },
        { "pointer away", away, { Edge::coloured, Edge::none, Edge::none } },
        { "right click on band 2",
          [&] {
              session.click (buttonCentreX[2], 45, WindowSession::Button::right);
              away();
          },
          { Edge::coloured, Edge::none, Edge::none } },
        { "left click on band 2",
          [&] {
              session.click (buttonCentreX[2], 45);
              away();
          },
          { Edge::none, Edge::none, Edge::coloured } },
    };
    for (const auto& step : steps)
    {
        step.action();
        pump (std::chrono::milliseconds (300));
        const auto pixels = look();
        for (int band = 0; band < 3; ++band)
            EXPECT_EQ (edgeOf (pixels, band), step.edges[band])
                << step.what << ": band " << band << " is " << name (edgeOf (pixels, band));
    }
    saveScreenshot (look(), 650, 550, "editor-band-2-selected");

    // The stepper in the visualiser's top-right corner, at (580, 0, 30, 30)
    // of the editor: the chevrons in its top and bottom 10 units, the wheel
    // anywhere over it. Each step is one gesture that the host hears with
    // the new count.
    struct Count
    {
        const char* what;
        std::function<void()> action;
        double expected; // normalised: (count - 1) / 4
    };
    const Count counts[] {
        { "up chevron", [&] { session.click (595, 5); }, 0.75 },
        { "down chevron", [&] { session.click (595, 25); }, 0.5 },
        { "wheel up", [&] { session.wheel (595, 15, true); }, 0.75 },
        { "wheel down", [&] { session.wheel (595, 15, false); }, 0.5 },
        { "down chevron again", [&] { session.click (595, 25); }, 0.25 },
    };
    for (const auto& count : counts)
    {
        host->resetCallCounts();
        count.action();
        pump (std::chrono::milliseconds (300));
        EXPECT_GT (host->callCount (HostCall::ParamsRequestFlush), 0) << count.what;
        const auto sent = processAndCollect ("global_band_count");
        EXPECT_EQ (sent.begins, 1) << count.what;
        EXPECT_EQ (sent.ends, 1) << count.what;
        ASSERT_EQ (sent.values.size(), 1u) << count.what;
        EXPECT_DOUBLE_EQ (sent.values[0], count.expected) << count.what;
        EXPECT_DOUBLE_EQ (parameterValue ("global_band_count"), count.expected) << count.what;
    }
}

/** Threads of this process named "fft"; -1 where they cannot be listed. */
int fftThreads()
{
    return testsupport::countThreadsNamed ("fft").value_or (-1);
}

TEST_F (Gui, TheEditorsOfTwoInstancesShareOneFftThreadThatEndsWithTheLast)
{
    if (fftThreads() < 0)
        GTEST_SKIP() << "threads cannot be listed by name here";

    EXPECT_EQ (fftThreads(), 0);
    create();
    EXPECT_EQ (fftThreads(), 1) << "the probe sees the editor's thread";

    TestHost otherHost;
    PluginInstance other (quillaneModule(), otherHost, pluginId);
    ASSERT_TRUE (other.valid()) << other.error();
    const auto* otherGui = other.gui();
    ASSERT_TRUE (otherGui->create (other.plugin(), WindowSession::api(), false));
    EXPECT_EQ (fftThreads(), 1) << "two editors, one thread";

    gui->destroy (plugin->plugin());
    created = false;
    EXPECT_EQ (fftThreads(), 1) << "the other editor keeps it";

    otherGui->destroy (other.plugin());
    EXPECT_EQ (fftThreads(), 0) << "gone the moment the last editor closed";

    create();
    EXPECT_EQ (fftThreads(), 1) << "a new editor starts a new one";
}

TEST_F (Gui, ScreenshotOfTheSpectrumWithASineAndNoisePlaying)
{
    if (! session.connected())
        GTEST_SKIP() << "no display";

    embedAndShow();
    if (HasFatalFailure())
        return;
    setParameter ("global_band_count", 0.5);
    session.moveTo (20, 300);
    pump (std::chrono::milliseconds (700));
    const auto silent = look();

    // About two seconds of a 1 kHz sine with noise, in real-time blocks.
    constexpr std::uint32_t frames = 512;
    ChannelBuffers audio (2, frames);
    std::mt19937 random (5);
    std::uniform_real_distribution<float> noise (-0.1f, 0.1f);
    double phase = 0.0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (2);
    while (std::chrono::steady_clock::now() < end)
    {
        for (std::uint32_t i = 0; i < frames; ++i)
        {
            const auto sample = (float) (0.9 * std::sin (phase)) + noise (random);
            audio.channel (0)[i] = audio.channel (1)[i] = sample;
            phase += 2.0 * 3.14159265358979 * 1000.0 / 48000.0;
        }
        processInPlace (audio, frames);
        pump (std::chrono::milliseconds (10));
    }

    const auto playing = look();
    const auto path = saveScreenshot (playing, 650, 550, "editor-sine-and-noise");
    EXPECT_FALSE (path.empty());
    std::cout << "screenshot: " << path << std::endl;

    // The spectrum moved under the tabs and the buttons, and the band
    // strip's level meters rose (at x 45..55 and 269..279 of the window,
    // y 215..325); nothing else did.
    const auto inMeters = [] (int x, int y) {
        return y >= 215 && y < 325 && ((x >= 45 && x < 55) || (x >= 269 && x < 279));
    };
    int changedInPanel = 0, changedInMeters = 0, changedOutside = 0;
    for (int y = 0; y < 550; ++y)
        for (int x = 0; x < 650; ++x)
        {
            const bool changed = contrast (pixelAt (playing, x, y), pixelAt (silent, x, y)) > 8;
            const bool inPanel = x >= 40 && x < 610 && y < 200;
            (inPanel ? changedInPanel : inMeters (x, y) ? changedInMeters : changedOutside) += changed ? 1 : 0;
        }
    EXPECT_GT (changedInMeters, 100);
    EXPECT_GT (changedInPanel, 5000);
    EXPECT_EQ (changedOutside, 0);
}

TEST_F (Gui, ShowsEachBandPageAndThePopup)
{
    if (! session.connected())
        GTEST_SKIP() << "no display";

    embedAndShow();
    if (HasFatalFailure())
        return;
    pump (std::chrono::milliseconds (1500));
    setBandCount (5);

    // Each band's page in turn, the spectrum above it; the pages differ
    // (their band colour, and only band 0 has no low cut).
    std::vector<std::uint32_t> previous;
    for (int band = 0; band < 5; ++band)
    {
        SCOPED_TRACE (band);
        click (at::bandButton (band, 5));
        pump (std::chrono::milliseconds (500));
        const auto pixels = capture ("band-page-" + std::to_string (band));
        if (pixels.size() != 650u * 550u)
            return;

        const auto page = region (pixels, 40, 210, 570, 300);
        if (! previous.empty())
        {
            EXPECT_GT (shareThatDiffers (page, previous), 0.01) << "the page did not change";
        }
        previous = page;

        // The low cut's label strip ("Low Cut" in white) at the bottom of
        // the crossover column.
        int labelInk = 0;
        for (const auto pixel : region (pixels, 294, 315, 61, 15))
            labelInk += (pixel >> 16 & 0xff) > 200 && (pixel >> 8 & 0xff) > 200 && (pixel & 0xff) > 200 ? 1 : 0;
        if (band == 0)
        {
            EXPECT_EQ (labelInk, 0) << "band 0 has no low cut";
        }
        else
        {
            EXPECT_GT (labelInk, 10) << "a low-cut knob";
        }
    }

    // The header opens the popup in the page's place, the cross closes it.
    const auto before = region (capture ("band-page-before-popup"), 40, 210, 570, 300);
    click (at::header);
    const auto popup = region (capture ("info-popup"), 40, 210, 570, 300);
    EXPECT_GT (shareThatDiffers (popup, before), 0.3) << "no popup";
    click (at::popupCross);
    const auto after = region (capture ("band-page-after-popup"), 40, 210, 570, 300);
    EXPECT_LT (shareThatDiffers (after, before), 0.05) << "the page is back";
}

TEST_F (Gui, OnePathThroughThePageWithTheMouse)
{
    if (! session.connected())
        GTEST_SKIP() << "no display";

    embedAndShow();
    if (HasFatalFailure())
        return;
    pump (std::chrono::milliseconds (1500));
    setBandCount (4);
    click (at::bandButton (2, 4));
    pump (std::chrono::milliseconds (500));
    processAndCollect ("band_2_high_frequency");

    // Drag band 2's High Cut to the bottom, past band 1 and band 0: the
    // keeper keeps band 2 at its lowest, 320 Hz (bands 1 and 0 pushed to
    // 220 and 120), and the knob shows that, not the 20 Hz the pointer asks for.
    session.press (at::highCut.first, at::highCut.second);
    for (int y = at::highCut.second; y <= 540; y += 60)
    {
        session.moveTo (at::highCut.first, y);
        pump (std::chrono::milliseconds (100));
        processAndCollect ("band_0_high_frequency"); // blocks run the keeper while the pointer moves
    }
    pump (std::chrono::milliseconds (500));
    const auto held = capture ("high-cut-held-at-the-bottom");
    session.release (at::highCut.first, 540);
    pump (std::chrono::milliseconds (300));

    // The value arc passes left of the knob's centre (window (305, 237)) at
    // 320 Hz (a third of the range); at 20 Hz there would be only the dark track.
    if (held.size() == 650u * 550u)
    {
        const auto arc = held[(size_t) (237 * 650 + 305)];
        const auto brightest = std::max ({ arc >> 16 & 0xff, arc >> 8 & 0xff, arc & 0xff });
        EXPECT_GT (brightest, 0x50u) << std::hex << arc;
    }
    const auto sent = processAndCollect ("band_2_high_frequency");
    EXPECT_EQ (sent.ends, 1) << "the drag's gesture ended";
    EXPECT_NEAR (parameterValue ("band_2_high_frequency"), std::pow (std::log (300.0) / 9.902487, 2.0), 1.0e-3);
    EXPECT_NEAR (parameterValue ("band_1_high_frequency"), std::pow (std::log (200.0) / 9.902487, 2.0), 1.0e-3);

    // Mute: one gesture with the new value, and the button shows it filled
    // (inside its outline at window (110, 215, 20, 20), below the letter).
    const auto muteFill = [] (const std::vector<std::uint32_t>& pixels) { return pixels[(size_t) (230 * 650 + 115)]; };
    EXPECT_NE (muteFill (capture ("path-before-mute")), 0xffffffu);
    click (at::mute);
    EXPECT_EQ (muteFill (capture ("path-muted")), 0xffffffu);
    const auto mute = processAndCollect ("band_2_mute");
    EXPECT_EQ (mute.begins, 1);
    EXPECT_EQ (mute.ends, 1);
    ASSERT_FALSE (mute.values.empty());
    EXPECT_DOUBLE_EQ (mute.values.back(), 1.0);
    EXPECT_DOUBLE_EQ (parameterValue ("band_2_mute"), 1.0);

    // The popup opens and closes again.
    const auto page = region (capture ("path-page"), 40, 210, 570, 300);
    click (at::header);
    EXPECT_GT (shareThatDiffers (region (capture ("path-popup"), 40, 210, 570, 300), page), 0.3);
    click (at::popupCross);
    EXPECT_LT (shareThatDiffers (region (capture ("path-page-again"), 40, 210, 570, 300), page), 0.05);
}

TEST_F (Gui, ChoosingAScaleInThePopupResizesTheWindowAndIsKept)
{
    if (! session.connected())
        GTEST_SKIP() << "no display";

    // Embedded at the host's scale 2, in a window of twice the size.
    activate();
    create();
    ASSERT_TRUE (gui->set_scale (plugin->plugin(), 2.0));
    parent = session.createWindow (1300, 1100);
    ASSERT_TRUE (gui->set_parent (plugin->plugin(), &parent));
    ASSERT_TRUE (gui->show (plugin->plugin()));
    pump (std::chrono::milliseconds (1500));
    host->resetCallCounts();

    // At the host's scale 2 every point of the window is twice as far.
    session.click (at::header.first * 2, at::header.second * 2);
    pump (std::chrono::milliseconds (600));
    capture ("info-popup-at-scale-2", 2);
    session.click (at::scaleChooser.first * 2, at::scaleChooser.second * 2);
    auto menu = session.findMenuWindow();
    for (int i = 0; i < 30 && ! menu.has_value(); ++i)
    {
        pump (std::chrono::milliseconds (100));
        menu = session.findMenuWindow();
    }
    ASSERT_TRUE (menu.has_value()) << "no menu opened";
    pump (std::chrono::milliseconds (300)); // the menu takes the pointer only once it is shown
    EXPECT_GE (menu->width, 150 * 2);

    // Eight rows of 25 (times 2) inside a thin border: "150%" is the third.
    const int rowHeight = 50;
    const int border = (menu->height - 8 * rowHeight) / 2;
    session.clickOnScreen (menu->x + menu->width / 2, menu->y + border + 2 * rowHeight + rowHeight / 2);
    pump (std::chrono::milliseconds (500));

    EXPECT_GE (host->callCount (HostCall::GuiRequestResize), 1);
    EXPECT_EQ (host->lastRequestedSize(), (GuiSize { 1950, 1650 })) << "975 x 825 times the host's 2";
    EXPECT_EQ (size(), std::make_pair (1950u, 1650u));

    std::ifstream settings (profile->appData() / "ZorlaAudio" / "Quillane.settings");
    const std::string text ((std::istreambuf_iterator<char> (settings)), std::istreambuf_iterator<char>());
    EXPECT_NE (text.find ("name=\"ScaleFactor\" val=\"1.5\""), std::string::npos) << text;
}

TEST_F (Gui, ALongDragThatOverflowsTheQueueStillEndsItsGesture)
{
    if (! session.connected())
        GTEST_SKIP() << "no display";

    embedAndShow();
    if (HasFatalFailure())
        return;
    pump (std::chrono::milliseconds (1500));

    // The global mix knob at (5, 170, 30, 30), dragged up and down many more
    // times than the editor's queue to the host holds, with no block or
    // flush in between.
    std::vector<WindowSession::Point> path { { 20, 185 } };
    for (int move = 0; move < 6000; ++move)
        path.push_back ({ 20, move % 2 == 0 ? 260 : 230 });
    host->resetCallCounts();
    session.drag (path);
    pump (std::chrono::milliseconds (3000));
    ASSERT_GT (host->callCount (HostCall::ParamsRequestFlush), 5000) << "the drag did not overflow the queue";

    ChannelBuffers audio (2, 64);
    OutputEventList out (4 * 1024 * 1024);
    ASSERT_EQ (plugin->process (audio.pointers(), audio.pointers(), 64, nullptr, &out), CLAP_PROCESS_CONTINUE);

    // One gesture, begun and ended, with the knob's last value inside it.
    const auto mix = parameterId ("global_mix");
    std::vector<std::uint16_t> gestures;
    double lastValueInGesture = -1.0;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const auto* header = out.get (i);
        if (header->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || header->type == CLAP_EVENT_PARAM_GESTURE_END)
        {
            if (reinterpret_cast<const clap_event_param_gesture_t*> (header)->param_id == mix)
                gestures.push_back (header->type);
        }
        else if (header->type == CLAP_EVENT_PARAM_VALUE)
        {
            const auto* value = reinterpret_cast<const clap_event_param_value_t*> (header);
            if (value->param_id == mix)
            {
                EXPECT_EQ (gestures.size(), 1u) << "a value outside the gesture";
                lastValueInGesture = value->value;
            }
        }
    }
    EXPECT_EQ (gestures, (std::vector<std::uint16_t> { CLAP_EVENT_PARAM_GESTURE_BEGIN, CLAP_EVENT_PARAM_GESTURE_END }));
    EXPECT_EQ (lastValueInGesture, parameterValue ("global_mix"));
    EXPECT_LT (parameterValue ("global_mix"), 1.0);
}
} // namespace
} // namespace quillane::test
