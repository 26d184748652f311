#include "tests/clap/EditorFixture.h"
#include "tests/clap/EditorPixels.h"
#include "tests/clap/Screenshot.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The editor under a user's hands beyond plain left clicks: keys pressed
// after clicking a control, right clicks, the wheel at the ends of the band
// count, and a click on a band that is leaving.
namespace quillane::test
{
namespace
{
using Key = WindowSession::Key;

/** Points of the page and the popup at scale 1 (the page at (40, 210, 570,
    300) of the window, the popup in its place). */
namespace on
{
constexpr std::pair<int, int> globalMix { 20, 185 };
constexpr std::pair<int, int> bandTab0 { 90, 150 };
constexpr std::pair<int, int> stepperDigit { 595, 15 };
constexpr std::pair<int, int> stepperUp { 595, 5 };
constexpr std::pair<int, int> stepperDown { 595, 25 };
constexpr std::pair<int, int> bandEnable { 70, 225 };
constexpr std::pair<int, int> solo { 95, 225 };
constexpr std::pair<int, int> bandMix { 200, 225 };
constexpr std::pair<int, int> lowCut { 324, 300 };
constexpr std::pair<int, int> midSideEnable { 380, 225 };
constexpr std::pair<int, int> midSideMix { 410, 225 };
constexpr std::pair<int, int> pan { 562, 285 };
constexpr std::pair<int, int> chorusEnable { 55, 350 };
constexpr std::pair<int, int> chorusLength { 85, 403 };
constexpr std::pair<int, int> chorusType1 { 280, 420 };
constexpr std::pair<int, int> makerLine { 325, 385 };
/** The right end of the band selector: the last band's button, also while
    it slides out after the count fell (its top edge 15 further left, out of
    the visualiser's dark frame). */
constexpr std::pair<int, int> selectorRightEnd { 605, 45 };
} // namespace on

/** Whether the window under the pointer decides where a key goes. On X11 a
    key pressed over the editor's window goes to it first, and on to the
    host's window only if it selects no key. On Win32 keys go to the focus
    window wherever the pointer is (and under wine, without a window
    manager, a new window gets no key before it is clicked). */
bool keysFollowThePointer()
{
    return std::string (WindowSession::api()) == CLAP_WINDOW_API_X11;
}

/** Whether the host's window has the keyboard focus again once the scale
    menu closed. On X11 it must: the editor's window or the menu's had it
    while the menu was open, and from there no key reaches the host. On
    Win32 JUCE keeps it on the editor's window, which the scale chooser
    took for its menu, and passes every key it leaves unused on to the
    host's window. */
bool theFocusReturnsAfterTheMenu()
{
    return std::string (WindowSession::api()) == CLAP_WINDOW_API_X11;
}

/** A control of the editor and a point on it. */
struct Control
{
    const char* what;
    std::pair<int, int> point;
};

class GuiKeysAndButtons : public EmbeddedGui
{
protected:
    /** Gestures and values of any parameter the plug-in sent in one block. */
    struct AllSent
    {
        int gestures = 0;
        std::vector<std::string> values; // "identifier = normalised value"
    };

    AllSent processAndCollectAll()
    {
        ChannelBuffers audio (2, 64);
        OutputEventList out;
        EXPECT_EQ (plugin->process (audio.pointers(), audio.pointers(), 64, nullptr, &out), CLAP_PROCESS_CONTINUE);
        AllSent sent;
        sent.gestures = (int) out.gestures().size();
        for (const auto& value : out.paramValues())
            sent.values.push_back (nameOf (value.param_id) + " = " + std::to_string (value.value));
        return sent;
    }

    /** The plug-in sends nothing in the next block. */
    void expectNothingSent (const char* after = "")
    {
        const auto sent = processAndCollectAll();
        EXPECT_EQ (sent.gestures, 0) << after;
        EXPECT_EQ (sent.values, std::vector<std::string>()) << after;
    }

    std::string nameOf (clap_id id) const
    {
        for (const auto& info : plugin->paramInfos())
            if (info.id == id)
                return info.name;
        return std::to_string (id);
    }

    std::vector<double> allValues() const
    {
        std::vector<double> values;
        for (const auto& info : plugin->paramInfos())
            values.push_back (plugin->paramValue (info.id).value_or (-1.0));
        return values;
    }

    /** What the user sees of the band selector and the page (or popup):
        the parts a key could change. */
    std::vector<std::uint32_t> selectorAndPage()
    {
        const auto pixels = look();
        auto seen = region (pixels, 40, 30, 570, 30);
        const auto page = region (pixels, 40, 210, 570, 300);
        seen.insert (seen.end(), page.begin(), page.end());
        return seen;
    }

    /** Presses each key in turn, each given time to reach its window. */
    void pressKeys (std::initializer_list<Key> keys, std::chrono::milliseconds settle)
    {
        for (const auto key : keys)
        {
            session.pressKey (key);
            pump (settle);
        }
    }

    /** Down and Return in the open scale menu choose the row after the
        highlighted one (the first with none) and close it; the host's
        window hears neither key. */
    void chooseTheNextRowByKeys()
    {
        const auto received = session.hostKeyPresses();
        session.pressKey (Key::down);
        pump (std::chrono::milliseconds (100));
        session.pressKey (Key::returnKey);
        pump (std::chrono::milliseconds (500));
        EXPECT_FALSE (session.findMenuWindow().has_value()) << "Return did not close the menu";
        EXPECT_EQ (session.hostKeyPresses(), received) << "the host's window heard the menu's keys";
    }

    void rightClick (std::pair<int, int> point)
    {
        session.click (point.first, point.second, WindowSession::Button::right);
        pump (std::chrono::milliseconds (300));
    }

    /** The root mean square of the output over a few blocks of noise. */
    double outputRms()
    {
        std::minstd_rand random (7);
        std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
        double sum = 0.0;
        std::size_t count = 0;
        for (int block = 0; block < 40; ++block)
        {
            ChannelBuffers audio (2, 512);
            for (std::uint32_t channel = 0; channel < 2; ++channel)
                for (std::uint32_t i = 0; i < 512; ++i)
                    audio.channel (channel)[i] = noise (random);
            OutputEventList out;
            EXPECT_EQ (plugin->process (audio.pointers(), audio.pointers(), 512, nullptr, &out), CLAP_PROCESS_CONTINUE);
            if (block < 20)
                continue; // the new solo's mixers ramp
            for (std::uint32_t channel = 0; channel < 2; ++channel)
                for (std::uint32_t i = 0; i < 512; ++i, ++count)
                    sum += (double) audio.channel (channel)[i] * audio.channel (channel)[i];
        }
        return std::sqrt (sum / (double) count);
    }

    /** The band whose page is shown: its mute button, clicked, tells the
        host which band's mute it is (and a second click restores it). */
    int bandOfThePage()
    {
        processAndCollectAll();
        click (at::mute);
        ChannelBuffers audio (2, 64);
        OutputEventList out;
        EXPECT_EQ (plugin->process (audio.pointers(), audio.pointers(), 64, nullptr, &out), CLAP_PROCESS_CONTINUE);
        int band = -1;
        for (const auto& value : out.paramValues())
            for (int candidate = 0; candidate < 5; ++candidate)
                if (value.param_id == parameterId ("band_" + std::to_string (candidate) + "_mute"))
                    band = candidate;
        click (at::mute);
        processAndCollectAll();
        return band;
    }

    /** The stepper's digit as the user sees it. */
    std::vector<std::uint32_t> digit() { return region (look(), 585, 5, 20, 20); }

    /** Runs the event loop until the digit differs from `before`: the
        editor has taken in a new count, and the band buttons begin to
        slide to it. */
    void waitForTheDigitToChange (const std::vector<std::uint32_t>& before)
    {
        for (int i = 0; i < 200 && digit() == before; ++i)
            pump (std::chrono::milliseconds (5));
        EXPECT_NE (digit(), before) << "the editor never showed the new count";
    }

    /** Whether the white outline of a hovered band button shows at the
        point of the selector's top edge, within a tenth of a second. */
    bool hoverOutlineShowsAt (int x)
    {
        for (int i = 0; i < 20; ++i)
        {
            if (isWhite (pixelAt (look(), x, 30)))
                return true;
            pump (std::chrono::milliseconds (5));
        }
        return false;
    }
};

TEST_F (GuiKeysAndButtons, KeysPressedAfterAClickOnAnyControlSendAndChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow (3));
    ASSERT_TRUE (session.hostHasKeyboardFocus()) << "the host's window starts with the keyboard";

    // Every kind of control, in an order that keeps the later ones working
    // (the switches that disable others come last). Each click may send
    // what a click sends; the keys after it must send nothing more.
    const Control controls[] {
        { "global mix knob", on::globalMix },
        { "band tab", on::bandTab0 },
        { "band button", at::bandButton (2, 3) },
        { "stepper digit", on::stepperDigit },
        { "stepper up chevron", on::stepperUp },
        { "band mix bar", on::bandMix },
        { "pan knob", on::pan },
        { "stereo spread mix knob", on::midSideMix },
        { "high cut", at::highCut },
        { "low cut", on::lowCut },
        { "chorus length knob", on::chorusLength },
        { "chorus type button", on::chorusType1 },
        { "mute", at::mute },
        { "solo", on::solo },
        { "chorus enable", on::chorusEnable },
        { "stereo spread enable", on::midSideEnable },
        { "band enable", on::bandEnable },
        { "header", at::header },
        { "popup cross", at::popupCross },
        { "global enable switch", at::globalSwitch },
    };
    const Key keys[] { Key::returnKey, Key::space, Key::tab,  Key::returnKey, Key::left,
                       Key::right,     Key::up,    Key::down, Key::space };
    const char* keyNames[] { "Return", "space", "Tab", "Return", "Left", "Right", "Up", "Down", "space" };

    // The keys are pressed with the pointer still over the control, where
    // the window system sends them first to the editor's window.
    for (const auto& control : controls)
    {
        SCOPED_TRACE (control.what);
        click (control.point);
        pump (std::chrono::milliseconds (300)); // the page settles (a new band, a toggle's look)
        processAndCollectAll();
        EXPECT_TRUE (session.hostHasKeyboardFocus()) << "the click took the keyboard";

        const auto values = allValues();
        const auto seen = selectorAndPage();
        for (size_t k = 0; k < std::size (keys); ++k)
        {
            const auto received = session.hostKeyPresses();
            session.pressKey (keys[k]);
            pump (std::chrono::milliseconds (80));
            EXPECT_EQ (session.hostKeyPresses(), received + 1) << keyNames[k] << " did not reach the host's window";
            expectNothingSent (keyNames[k]);
        }
        pump (std::chrono::milliseconds (200));
        EXPECT_EQ (allValues(), values);
        EXPECT_LT (shareThatDiffers (selectorAndPage(), seen), 0.001) << "the keys changed what the editor shows";
        EXPECT_TRUE (session.hostHasKeyboardFocus());
    }
}

TEST_F (GuiKeysAndButtons, TheOpenScaleMenuTakesItsKeysAndTheClosedChooserNone)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow());
    openInfoPopup();
    processAndCollectAll(); // the first block's crossover order corrections
    host->resetCallCounts();

    // Opened on the current scale (100 %), the menu moves to the next row
    // with Down and chooses it with Return.
    ASSERT_TRUE (openScaleMenu().has_value()) << "no menu opened";
    session.moveTo (20, 300); // away from the menu's rows
    pump (std::chrono::milliseconds (300));
    const auto received = session.hostKeyPresses();
    chooseTheNextRowByKeys();
    EXPECT_EQ (host->callCount (HostCall::GuiRequestResize), 1);
    EXPECT_EQ (host->lastRequestedSize(), (GuiSize { 975, 825 })) << "150 %";

    // Closed, the chooser takes no key: no other scale, no menu; every key
    // goes to the host.
    const auto closedKeys = { Key::up, Key::down, Key::left, Key::right, Key::returnKey, Key::space, Key::tab };
    pressKeys (closedKeys, std::chrono::milliseconds (100));
    pump (std::chrono::milliseconds (300));
    EXPECT_EQ (session.hostKeyPresses(), received + (int) std::size (closedKeys));
    if (theFocusReturnsAfterTheMenu())
    {
        EXPECT_TRUE (session.hostHasKeyboardFocus());
    }
    EXPECT_FALSE (session.findMenuWindow().has_value());
    EXPECT_EQ (host->callCount (HostCall::GuiRequestResize), 1);
    EXPECT_EQ (size(), std::make_pair (975u, 825u));
    expectNothingSent();
}

TEST_F (GuiKeysAndButtons, AClickInTheOpenMenuThatChoosesNothingLeavesItItsKeys)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow());
    openInfoPopup();
    host->resetCallCounts();
    const auto menu = openScaleMenu();
    ASSERT_TRUE (menu.has_value()) << "no menu opened";

    // A click on the menu's border above its first row leaves no row
    // highlighted; on X11 the menu's own window takes the focus.
    session.clickOnScreen (menu->x + menu->width / 2, menu->y + 1);
    pump (std::chrono::milliseconds (500));
    ASSERT_TRUE (session.findMenuWindow().has_value()) << "the click closed the menu";
    session.moveTo (20, 300);
    pump (std::chrono::milliseconds (300));

    // Down highlights the first row, Return chooses it.
    const auto received = session.hostKeyPresses();
    chooseTheNextRowByKeys();
    EXPECT_EQ (host->callCount (HostCall::GuiRequestResize), 1);
    EXPECT_EQ (size(), std::make_pair (325u, 275u)) << "50 %";

    session.pressKey (Key::space);
    pump (std::chrono::milliseconds (100));
    EXPECT_EQ (session.hostKeyPresses(), received + 1);
    if (theFocusReturnsAfterTheMenu())
    {
        EXPECT_TRUE (session.hostHasKeyboardFocus());
    }
}

TEST_F (GuiKeysAndButtons, AScaleChosenWithAClickLeavesTheKeysToTheHost)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow());
    ASSERT_NO_FATAL_FAILURE (chooseScale (2)); // 150 %; the click lands in the menu's own window
    EXPECT_EQ (size(), std::make_pair (975u, 825u));
    processAndCollectAll();

    const auto received = session.hostKeyPresses();
    pressKeys ({ Key::returnKey, Key::space, Key::down }, std::chrono::milliseconds (100));
    EXPECT_EQ (session.hostKeyPresses(), received + 3);
    if (theFocusReturnsAfterTheMenu())
    {
        EXPECT_TRUE (session.hostHasKeyboardFocus());
    }
    EXPECT_FALSE (session.findMenuWindow().has_value());
    EXPECT_EQ (size(), std::make_pair (975u, 825u));
    expectNothingSent();
}

TEST_F (GuiKeysAndButtons, KeysReachTheHostInEveryWindowTheEditorComesTo)
{
    struct Way
    {
        const char* what;
        std::function<void()> embed;
    };
    const Way ways[] {
        { "the first window", [this] { embedAndShow(); } },
        { "a second window the editor moves to",
          [this] {
              const auto first = parent;
              parent = session.createWindow (650, 550);
              ASSERT_TRUE (gui->set_parent (plugin->plugin(), &parent));
              session.destroyWindow (first);
              pump (std::chrono::milliseconds (1000));
          } },
        { "a window of the editor reopened",
          [this] {
              close();
              session.destroyWindow (parent);
              showEditor();
          } },
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.what);
        ASSERT_NO_FATAL_FAILURE (way.embed());
        ASSERT_TRUE (session.hostHasKeyboardFocus()) << "the host's window starts with the keyboard";

        // The pointer over the editor, first resting there, then after a
        // click that changes nothing (on the stepper's digit).
        for (const bool clicked : { false, true })
        {
            if (! clicked && ! keysFollowThePointer())
                continue;

            SCOPED_TRACE (clicked ? "after a click" : "the pointer resting over the editor");
            if (clicked)
                click (on::stepperDigit);
            else
                session.moveTo (on::bandMix.first, on::bandMix.second);
            pump (std::chrono::milliseconds (300));
            processAndCollectAll();

            const auto received = session.hostKeyPresses();
            pressKeys ({ Key::returnKey, Key::space, Key::up }, std::chrono::milliseconds (80));
            EXPECT_EQ (session.hostKeyPresses(), received + 3);
            EXPECT_TRUE (session.hostHasKeyboardFocus());
            expectNothingSent();
        }
    }
}

TEST_F (GuiKeysAndButtons, KeysReachTheHostFromTheEditorOfASecondInstanceAndItsOpenMenuTakesThem)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow());

    // A second instance's editor in a newer window of its own host, both
    // hosts running their event loops, so that either may run JUCE's
    // callbacks for the other's window.
    TestHost otherHost;
    PluginInstance other (quillaneModule(), otherHost, pluginId);
    ASSERT_TRUE (other.valid()) << other.error();
    ASSERT_TRUE (other.activate (48000.0, 1, 512));
    clap_window_t window {};
    ASSERT_NO_FATAL_FAILURE (showAnotherEditor (other, window));
    const auto* otherGui = other.gui();
    const auto pumpBoth = [&] (std::chrono::milliseconds duration) {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end)
        {
            for (auto* eachHost : { host.get(), &otherHost })
            {
                eachHost->pumpFds (2);
                eachHost->runTimers();
                eachHost->pumpMainThread();
            }
            session.dispatchEvents (2);
        }
    };
    const auto clickOther = [&] (std::pair<int, int> point, std::chrono::milliseconds settle) {
        session.click (point.first, point.second);
        pumpBoth (settle);
    };
    const auto otherWidth = [&] {
        std::uint32_t width = 0, height = 0;
        EXPECT_TRUE (otherGui->get_size (other.plugin(), &width, &height));
        return width;
    };
    pumpBoth (std::chrono::milliseconds (1500));
    ASSERT_TRUE (session.hostHasKeyboardFocus()) << "the newer window starts with the keyboard";

    clickOther (on::stepperDigit, std::chrono::milliseconds (300));
    auto received = session.hostKeyPresses();
    for (const auto key : { Key::returnKey, Key::space })
    {
        session.pressKey (key);
        pumpBoth (std::chrono::milliseconds (80));
    }
    EXPECT_EQ (session.hostKeyPresses(), received + 2);
    EXPECT_TRUE (session.hostHasKeyboardFocus());

    // The second editor's scale menu, opened on 100 %, takes Down and
    // Return and chooses 150 %.
    clickOther (at::header, std::chrono::milliseconds (600));
    session.click (at::scaleChooser.first, at::scaleChooser.second);
    auto menu = session.findMenuWindow();
    for (int i = 0; i < 30 && ! menu.has_value(); ++i)
    {
        pumpBoth (std::chrono::milliseconds (100));
        menu = session.findMenuWindow();
    }
    ASSERT_TRUE (menu.has_value()) << "no menu opened";
    session.moveTo (20, 300);
    pumpBoth (std::chrono::milliseconds (300));
    received = session.hostKeyPresses();
    session.pressKey (Key::down);
    pumpBoth (std::chrono::milliseconds (100));
    session.pressKey (Key::returnKey);
    pumpBoth (std::chrono::milliseconds (500));
    EXPECT_FALSE (session.findMenuWindow().has_value()) << "Return did not close the menu";
    EXPECT_EQ (session.hostKeyPresses(), received) << "the host's window heard the menu's keys";
    EXPECT_EQ (otherWidth(), 975u) << "150 %";

    session.pressKey (Key::space);
    pumpBoth (std::chrono::milliseconds (100));
    EXPECT_EQ (session.hostKeyPresses(), received + 1);
    if (theFocusReturnsAfterTheMenu())
    {
        EXPECT_TRUE (session.hostHasKeyboardFocus());
    }

    otherGui->destroy (other.plugin());
    session.destroyWindow (window);
}

TEST_F (GuiKeysAndButtons, RightClicksOnEveryControlSendNothing)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow (3));

    // The probe: a left click on the up chevron is heard.
    click (on::stepperUp);
    EXPECT_EQ (processAndCollect ("global_band_count").values, std::vector<double> { 0.75 });
    click (on::stepperDown);
    processAndCollectAll();

    const Control controls[] {
        { "global enable switch", at::globalSwitch },
        { "global mix knob", on::globalMix },
        { "band button", at::bandButton (2, 3) },
        { "band tab", on::bandTab0 },
        { "stepper up chevron", on::stepperUp },
        { "stepper down chevron", on::stepperDown },
        { "stepper digit", on::stepperDigit },
        { "band enable", on::bandEnable },
        { "solo", on::solo },
        { "mute", at::mute },
        { "band mix bar", on::bandMix },
        { "high cut", at::highCut },
        { "stereo spread enable", on::midSideEnable },
        { "stereo spread mix knob", on::midSideMix },
        { "pan knob", on::pan },
        { "chorus enable", on::chorusEnable },
        { "chorus length knob", on::chorusLength },
        { "chorus type button", on::chorusType1 },
    };
    const auto values = allValues();
    for (const auto& control : controls)
    {
        SCOPED_TRACE (control.what);
        rightClick (control.point);
        expectNothingSent();
    }
    EXPECT_EQ (allValues(), values);

    // The header opens the popup on any button; in the popup, a right click
    // neither closes it nor opens the scale menu nor follows the link.
    const auto page = region (look(), 40, 210, 570, 300);
    click (at::header);
    const auto popup = region (look(), 40, 210, 570, 300);
    ASSERT_GT (shareThatDiffers (popup, page), 0.3) << "the popup did not open";
    for (const auto& point : { at::popupCross, at::scaleChooser, on::makerLine })
    {
        rightClick (point);
        EXPECT_FALSE (session.findMenuWindow().has_value());
        EXPECT_LT (shareThatDiffers (region (look(), 40, 210, 570, 300), popup), 0.01);
    }
    expectNothingSent();
}

TEST_F (GuiKeysAndButtons, TheWheelPastEachEndOfTheBandCountSendsTheEndAgainInOneGesture)
{
    struct End
    {
        const char* what;
        int count;
        bool up;
        double expected; // normalised
    };
    const End ends[] { { "five bands, wheel up", 5, true, 1.0 }, { "one band, wheel down", 1, false, 0.0 } };

    ASSERT_NO_FATAL_FAILURE (embedAndShow (5));
    for (const auto& end : ends)
    {
        SCOPED_TRACE (end.what);
        setBandCount (end.count);
        processAndCollectAll();

        session.wheel (on::stepperDigit.first, on::stepperDigit.second, end.up);
        pump (std::chrono::milliseconds (300));
        const auto sent = processAndCollect ("global_band_count");
        EXPECT_EQ (sent.begins, 1);
        EXPECT_EQ (sent.ends, 1);
        EXPECT_EQ (sent.values, std::vector<double> { end.expected });
        EXPECT_DOUBLE_EQ (parameterValue ("global_band_count"), end.expected);
    }
}

TEST_F (GuiKeysAndButtons, AClickOnALeavingBandSelectsNoBandBeyondTheCountAndKeepsTheSound)
{
    struct Fall
    {
        const char* what;
        const char* name;
        std::function<void()> lower;
    };
    const Fall falls[] {
        { "the host lowers the count to 3", "host", [this] { setParameter ("global_band_count", 0.5); } },
        { "the stepper lowers it to 4", "stepper",
          [this] { session.click (on::stepperDown.first, on::stepperDown.second); } },
    };
    ASSERT_NO_FATAL_FAILURE (embedAndShow (5));
    for (const auto& fall : falls)
    {
        SCOPED_TRACE (fall.what);
        setBandCount (5);
        click (at::bandButton (2, 5));
        pump (std::chrono::milliseconds (300));
        ASSERT_EQ (bandOfThePage(), 2);
        const auto before = outputRms();
        ASSERT_GT (before, 0.1);

        // The count falls, and the click on the last band's button comes as
        // soon as the editor shows the new count, while that button slides
        // out (hovered, it shows a white outline).
        const auto digitBefore = digit();
        fall.lower();
        waitForTheDigitToChange (digitBefore);
        session.click (on::selectorRightEnd.first, on::selectorRightEnd.second);
        EXPECT_TRUE (hoverOutlineShowsAt (on::selectorRightEnd.first - 15))
            << "the click did not land on the leaving button";
        capture (std::string ("leaving-band-clicked-") + fall.name);
        pump (std::chrono::milliseconds (600));
        capture (std::string ("leaving-band-settled-") + fall.name);

        // The page is still band 2's, and its solo keeps that band audible
        // (545 Hz up to the next crossover, a share of the noise).
        EXPECT_EQ (bandOfThePage(), 2);
        click (on::solo);
        const auto soloed = outputRms();
        EXPECT_GT (soloed, 0.1 * before) << "the output fell from " << before << " to " << soloed;
        click (on::solo);
        processAndCollectAll();
    }
}
} // namespace
} // namespace quillane::test
