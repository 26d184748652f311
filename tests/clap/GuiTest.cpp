#include "tests/clap/QuillaneFixture.h"
#include "tests/clap/WindowSession.h"
#include "tests/support/TemporaryUserProfile.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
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
    const Case cases[] { { 1.0, true, 975, 825 },  { 2.0, true, 1950, 1650 }, { std::nan (""), false, 1950, 1650 },
                         { -1.0, false, 1950, 1650 }, { 0.0, false, 1950, 1650 }, { 1.0, true, 975, 825 } };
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
    session.flush();
    const auto painted = session.capture (650, 550);
    ASSERT_EQ (painted.size(), 650u * 550u);
    std::set<std::uint32_t> colours (painted.begin(), painted.end());
    EXPECT_GT (colours.size(), 50u) << "the editor did not paint";

    // The global enable switch at (5, 125, 30, 40) shows a value the host sends.
    const auto switchArea = [&] (const std::vector<std::uint32_t>& pixels) {
        std::vector<std::uint32_t> area;
        for (int y = 125; y < 165; ++y)
            for (int x = 5; x < 35; ++x)
                area.push_back (pixels[(size_t) (y * 650 + x)]);
        return area;
    };
    setParameter ("global_enable", 0.0);
    pump (std::chrono::milliseconds (500));
    session.flush();
    EXPECT_NE (switchArea (session.capture (650, 550)), switchArea (painted));

    // Clicking the switch turns the global enable back on inside a gesture.
    host->resetCallCounts();
    session.click (20, 145);
    pump (std::chrono::milliseconds (500));
    EXPECT_GT (host->callCount (HostCall::ParamsRequestFlush), 0);

    ChannelBuffers audio (2, 64);
    OutputEventList out;
    ASSERT_EQ (plugin->process (audio.pointers(), audio.pointers(), 64, nullptr, &out), CLAP_PROCESS_CONTINUE);
    const auto enable = parameterId ("global_enable");
    int begins = 0, ends = 0;
    for (const auto& gesture : out.gestures())
        if (gesture.param_id == enable)
            (gesture.header.type == CLAP_EVENT_PARAM_GESTURE_BEGIN ? begins : ends)++;
    EXPECT_EQ (begins, 1);
    EXPECT_EQ (ends, 1);
    bool sentOn = false;
    for (const auto& value : out.paramValues())
        sentOn = sentOn || (value.param_id == enable && value.value == 1.0);
    EXPECT_TRUE (sentOn);
    EXPECT_DOUBLE_EQ (parameterValue ("global_enable"), 1.0);

    gui->destroy (plugin->plugin());
    created = false;
    EXPECT_TRUE (host->fds().empty());
    EXPECT_TRUE (host->timers().empty());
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
