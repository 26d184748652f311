#include "tests/clap/EditorFixture.h"
#include "tests/clap/EditorPixels.h"
#include "tests/clap/Screenshot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <string>

// What the embedded editor paints, in its first window, a second one and at
// fractional scales, and that it follows the host.
namespace quillane::test
{
namespace
{
TEST_F (EmbeddedGui, EmbedsPaintsFollowsTheHostAndSendsGestures)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow());
#if defined(_WIN32)
    // The host's own message loop runs the editor: no timer, no descriptors.
    EXPECT_TRUE (host->timers().empty());
#else
    EXPECT_FALSE (host->fds().empty());
    EXPECT_FALSE (host->timers().empty());
#endif

    const auto painted = look();
    ASSERT_EQ (painted.size(), 650u * 550u);
    EXPECT_GT (colourCount (painted), 50u) << "the editor did not paint";
    expectTheSwitchToShowTheHostSwitchingOff (painted);

    // Clicking the switch turns the global enable back on inside a gesture.
    host->resetCallCounts();
    session.click (at::globalSwitch.first, at::globalSwitch.second);
    pump (std::chrono::milliseconds (500));
    EXPECT_GT (host->callCount (HostCall::ParamsRequestFlush), 0);

    const auto sent = processAndCollect ("global_enable");
    EXPECT_EQ (sent.begins, 1);
    EXPECT_EQ (sent.ends, 1);
    EXPECT_NE (std::find (sent.values.begin(), sent.values.end(), 1.0), sent.values.end());
    EXPECT_DOUBLE_EQ (parameterValue ("global_enable"), 1.0);

    close();
    EXPECT_TRUE (host->fds().empty());
    EXPECT_TRUE (host->timers().empty());
}

TEST_F (EmbeddedGui, ASecondParentWindowTakesTheEditorAndTheFirstMayClose)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow());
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

TEST_F (EmbeddedGui, AReopenedEditorStaysHiddenUntilShown)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow());
    close();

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

TEST_F (EmbeddedGui, AtFractionalScalesEveryReportedPixelIsPainted)
{
    activate();
    for (const auto scale : { 1.25, 1.5, 1.75 })
    {
        SCOPED_TRACE (scale);
        ASSERT_NO_FATAL_FAILURE (showEditor (scale));
        const auto [width, height] = size();
        EXPECT_EQ (width, (std::uint32_t) std::floor (650 * scale));
        EXPECT_EQ (height, (std::uint32_t) std::floor (550 * scale));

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

        close();
        session.destroyWindow (parent);
    }
}
} // namespace
} // namespace quillane::test
