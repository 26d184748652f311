#include "tests/clap/EditorFixture.h"
#include "tests/clap/EditorPixels.h"
#include "tests/clap/Screenshot.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

// The user's pointer through the embedded editor: hovering, clicks, drags,
// the wheel and the scale chooser's menu, and what the host hears of them.
namespace quillane::test
{
namespace
{
TEST_F (EmbeddedGui, AnEditorValueTheHostRefusedIsSentInTheNextBlock)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow());

    // The global enable switch at (5, 125, 30, 40), switched off by the host
    // and back on by a click.
    setParameter ("global_enable", 0.0);
    pump (std::chrono::milliseconds (500));
    session.click (at::globalSwitch.first, at::globalSwitch.second);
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

TEST_F (EmbeddedGui, PointerHoversAndSelectsBandsAndTheStepperCountsThem)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow (3));
    session.moveTo (20, 300); // over the plate, away from every band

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

TEST_F (EmbeddedGui, OnePathThroughThePageWithTheMouse)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow (4));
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

TEST_F (EmbeddedGui, ChoosingAScaleInThePopupResizesTheWindowAndIsKept)
{
    // Embedded at the host's scale 2, in a window of twice the size.
    ASSERT_NO_FATAL_FAILURE (embedAndShow (1, 2.0));
    host->resetCallCounts();

    openInfoPopup();
    capture ("info-popup-at-scale-2", 2);
    const auto menu = openScaleMenu();
    ASSERT_TRUE (menu.has_value()) << "no menu opened";
    EXPECT_GE (menu->width, 150 * 2);
    chooseScaleRow (*menu, 2); // "150%"

    EXPECT_GE (host->callCount (HostCall::GuiRequestResize), 1);
    EXPECT_EQ (host->lastRequestedSize(), (GuiSize { 1950, 1650 })) << "975 x 825 times the host's 2";
    EXPECT_EQ (size(), std::make_pair (1950u, 1650u));

    std::ifstream settings (profile->appData() / "ZorlaAudio" / "Quillane.settings");
    const std::string text ((std::istreambuf_iterator<char> (settings)), std::istreambuf_iterator<char>());
    EXPECT_NE (text.find ("name=\"ScaleFactor\" val=\"1.5\""), std::string::npos) << text;
}

TEST_F (EmbeddedGui, ALongDragThatOverflowsTheQueueStillEndsItsGesture)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow());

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
