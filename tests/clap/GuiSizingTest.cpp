/*
 * Calls the plug-in's CLAP GUI functions as a host would and checks the answers, without setting a
 * parent window or showing the editor. The fixture supplies the plug-in, its host and a temporary
 * user profile; create(), close() and size() wrap the calls most tests share. Expected sizes
 * follow from 650 x 550 times the host scale times the user scale in the settings file, so a test
 * that needs a user scale stores it before create().
 */
#include "tests/clap/EditorFixture.h"
#include "tests/support/PathSnapshot.h"
#include "tests/support/ThreadNames.h"

#if ! defined(_WIN32)
 #include <sys/stat.h>
#endif

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

// The editor's window API, its sizes and scales, and what it leaves behind:
// no display needed.
namespace quillane::test
{
namespace
{
TEST_F (Gui, OffersOnlyTheEmbeddedWindowApiOfItsPlatform)
{
    const auto* native = WindowSession::api();
    const auto* other = std::strcmp (native, CLAP_WINDOW_API_X11) == 0 ? CLAP_WINDOW_API_WIN32 : CLAP_WINDOW_API_X11;
    EXPECT_TRUE (gui->is_api_supported (plugin->plugin(), native, false));
    EXPECT_FALSE (gui->is_api_supported (plugin->plugin(), native, true));
    EXPECT_FALSE (gui->is_api_supported (plugin->plugin(), other, false));
    EXPECT_FALSE (gui->is_api_supported (plugin->plugin(), CLAP_WINDOW_API_COCOA, false));
    // Both start with the opposite of the expected answer, so a call that returned true without
    // writing them would fail below.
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
    // Each hint starts opposite to what is expected, which proves that the plug-in fills in every
    // one of them.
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
        // The scales run in order on one open editor, so a refused one must leave the size of the
        // last accepted one.
        double hostScale;
        bool accepted;
        // The size expected after the call, accepted or not: host scale 16 with user scale 1.5
        // makes 24, so 650 x 550 becomes 15600 x 13200.
        std::uint32_t width, height;
    };
    // A scale the editor would ignore is refused, also one that is a double
    // but no float (0 or infinity as one), or that leaves less than a pixel;
    // a fractional total scale gives the pixels the editor covers whole
    // (1218.75 x 1031.25 at 1.875). The smallest host scale leaves a pixel at
    // the smallest user scale.
    const Case cases[] {
        { 1.0, true, 975, 825 },
        { 2.0, true, 1950, 1650 },
        { std::nan (""), false, 1950, 1650 },
        { -1.0, false, 1950, 1650 },
        { 0.0, false, 1950, 1650 },
        { -0.0, false, 1950, 1650 },
        { 1.0e-46, false, 1950, 1650 },
        { 1.0e-310, false, 1950, 1650 },
        { std::numeric_limits<double>::denorm_min(), false, 1950, 1650 },
        { 1.0e-3, false, 1950, 1650 },
        { 16.0, true, 15600, 13200 },
        { 16.000001, false, 15600, 13200 },
        { 16.5, false, 15600, 13200 },
        { 1.0e9, false, 15600, 13200 },
        { 1.0e39, false, 15600, 13200 },
        { std::numeric_limits<double>::max(), false, 15600, 13200 },
        { HUGE_VAL, false, 15600, 13200 },
        { -HUGE_VAL, false, 15600, 13200 },
        { 1.0 / 256.0, true, 3, 3 },
        { 0.0039, false, 3, 3 },
        { 1.25, true, 1218, 1031 },
        { 1.0, true, 975, 825 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hostScale);
        EXPECT_EQ (gui->set_scale (plugin->plugin(), c.hostScale), c.accepted);
        EXPECT_EQ (size(), std::make_pair (c.width, c.height));
    }

    // The last case left host scale 1, so any proposal is adjusted to 975 x 825, and set_size
    // accepts that size but not 700 x 600.
    std::uint32_t width = 100, height = 100;
    EXPECT_TRUE (gui->adjust_size (plugin->plugin(), &width, &height));
    EXPECT_EQ (std::make_pair (width, height), size());
    EXPECT_TRUE (gui->set_size (plugin->plugin(), 975, 825));
    EXPECT_FALSE (gui->set_size (plugin->plugin(), 700, 600));
}

TEST_F (Gui, TheSmallestHostScaleLeavesAPixelAtTheSmallestUserScale)
{
    storeUserScale (*profile, 0.5);
    create();
    // 650 x 0.5 / 256 is about 1.27 and 550 x 0.5 / 256 about 1.07; both round down to 1, not to
    // an empty window.
    EXPECT_TRUE (gui->set_scale (plugin->plugin(), 1.0 / 256.0));
    EXPECT_EQ (size(), std::make_pair (1u, 1u));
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
    // The second pass sets the same scale 2 again and still expects one request, so a reopened
    // editor must not start from the scale its predecessor was given.
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE (opening);
        // Reset before create(), so that a resize request made during opening would be counted
        // too.
        host->resetCallCounts();
        create();
        EXPECT_EQ (host->callCount (HostCall::GuiRequestResize), 0);
        ASSERT_TRUE (gui->set_scale (plugin->plugin(), 2.0));
        EXPECT_EQ (host->callCount (HostCall::GuiRequestResize), 1);
        close();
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
        // Puts the case's object at the settings path, which must be free: mkfifo and
        // create_symlink fail on an existing name.
        std::function<void()> place;
    };
    const Case cases[]
    {
#if ! defined(_WIN32)
        { "a pipe", [&] { ASSERT_EQ (::mkfifo (settings.c_str(), 0600), 0); } },
            { "a link to /dev/zero", [&] { std::filesystem::create_symlink ("/dev/zero", settings); } },
#endif
            { "a file too large, holding a scale of 2", [&] {
                 // Valid settings followed by 2 MiB of spaces: if they were read, the size would
                 // be 1300 x 1100.
                 std::ofstream (settings) << "<PROPERTIES><VALUE name=\"ScaleFactor\" val=\"2.0\"/></PROPERTIES>"
                                          << std::string (2 << 20, ' ');
             } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Removes what the previous case placed; for the link that is the link itself, not
        // /dev/zero.
        std::filesystem::remove_all (settings);
        std::filesystem::create_directories (folder);
        c.place();
        const auto before = testsupport::snapshotOf (settings);

        create();
        EXPECT_EQ (size(), std::make_pair (650u, 550u)); // the user scale of a settings file not read
        close();
        // Compared after close(), so a write made while closing would show as well.
        EXPECT_EQ (testsupport::snapshotOf (settings), before);
    }
}

/** Threads of this process named "fft"; -1 where they cannot be listed. */
int fftThreads()
{
    // An empty result becomes -1, which keeps "cannot tell" apart from a true count of 0.
    return testsupport::countThreadsNamed ("fft").value_or (-1);
}

TEST_F (Gui, TheEditorsOfTwoInstancesShareOneFftThreadThatEndsWithTheLast)
{
    if (fftThreads() < 0)
        GTEST_SKIP() << "threads cannot be listed by name here";

    EXPECT_EQ (fftThreads(), 0);
    create();
    EXPECT_EQ (fftThreads(), 1) << "the probe sees the editor's thread";

    // Declared before the instance that uses it, so it is destroyed after it.
    TestHost otherHost;
    PluginInstance other (quillaneModule(), otherHost, pluginId);
    ASSERT_TRUE (other.valid()) << other.error();
    const auto* otherGui = other.gui();
    ASSERT_TRUE (otherGui->create (other.plugin(), WindowSession::api(), false));
    EXPECT_EQ (fftThreads(), 1) << "two editors, one thread";

    // The editor that started the thread closes first, so the thread must not depend on its
    // creator.
    close();
    EXPECT_EQ (fftThreads(), 1) << "the other editor keeps it";

    // This editor was created without the fixture's create(), so the test destroys it itself. The
    // count is read straight afterwards with no wait, so the thread must have ended by the time
    // destroy returns.
    otherGui->destroy (other.plugin());
    EXPECT_EQ (fftThreads(), 0) << "gone the moment the last editor closed";

    create();
    EXPECT_EQ (fftThreads(), 1) << "a new editor starts a new one";
}
} // namespace
} // namespace quillane::test
