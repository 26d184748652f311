/*
 * Builds the band page and its parts on a real processor and data model, then checks their layout,
 * parameter binding, enabling, tooltips and gestures. Host changes run one way: a test sets a
 * parameter, polls the model, and the controls react to the changed property. User actions run the
 * other way: a pointer window sends mouse events to the component, and the test reads the
 * parameter, the recorded host events or a model property. High-cut sliders appear only after a
 * refresh of the position controls, so tests that need one call that first, with the band count
 * already set.
 */
#include "GuiTestSupport.h"
#include "PageTestSupport.h"
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "gui/panels/BandControls.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiBandParamMaintainer.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

#include <memory>

namespace
{
// Gives each test its own processor and a data model on top of it. Since the inherited processor
// is constructed before the members here and destroyed after them, the model can hold on to the
// parameter manager for its whole life.
struct BandPage : guitest::ProcessorFixture
{
    // Setting the parameter alone does not reach the controls in these tests. The poll that
    // follows carries the value into the model at once, so a test can check the result on its next
    // line without running a message loop.
    void setFromHost (const juce::Identifier& id, float plain)
    {
        setPlain (id, plain);
        model.pollParameters();
    }

    juce::String tooltip() const { return model.getProperty (tooltipId).toString(); }

    BrDataModel model { processor.parameterManager };
};

/** Bounds equal, or off by one pixel on an edge, which JUCE 7.0.5's grid
    rounding may move. */
::testing::AssertionResult nearlyEqual (juce::Rectangle<int> actual, juce::Rectangle<int> expected)
{
    // Compares the four edges rather than position and size. A width or height may therefore
    // differ by two when opposite edges move apart, but no edge may drift further than one pixel.
    const bool close = std::abs (actual.getX() - expected.getX()) <= 1
                       && std::abs (actual.getY() - expected.getY()) <= 1
                       && std::abs (actual.getRight() - expected.getRight()) <= 1
                       && std::abs (actual.getBottom() - expected.getBottom()) <= 1;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.toString() << " instead of " << expected.toString();
}

TEST_F (BandPage, LaysOutTheUpperRowTheHeaderUnderTheStereoSpreadAndTheChorusBeside)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> strip, position, stereo, chorus, header;
    };
    // The two outer columns share what the crossover column and two gaps of 5 leave: 570 - 71 - 10
    // = 489, split into 244 and 245. At 400 x 200 the same sum is 400 - 50 - 10 = 340, so 170
    // each. In the lower row the chorus box spans the first two columns and their gap, 244 + 5 +
    // 71 = 320, and the header takes the third. At height 6 the upper row is 2 high, and the lower
    // row would start at 7, so it is held at the bottom edge, 6.
    const Case cases[] = {
        // The base size: upper row 120 (0.4 x 300), crossover column 71 (570 / 8),
        // the lower row from y = 125, 175 high.
        { 570,
          300,
          { 0, 0, 244, 120 },
          { 249, 0, 71, 120 },
          { 325, 0, 245, 120 },
          { 0, 125, 320, 175 },
          { 325, 125, 245, 175 } },
        { 400,
          200,
          { 0, 0, 170, 80 },
          { 175, 0, 50, 80 },
          { 230, 0, 170, 80 },
          { 0, 85, 225, 115 },
          { 230, 85, 170, 115 } },
        // Less than 5 taller than the upper row: the lower row has height 0.
        { 570, 6, { 0, 0, 244, 2 }, { 249, 0, 71, 2 }, { 325, 0, 245, 2 }, { 0, 6, 320, 0 }, { 325, 6, 245, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        BandControls page (model, 1);
        page.setBounds (0, 0, c.w, c.h);
        EXPECT_TRUE (nearlyEqual (page.getStrip().getBounds(), c.strip));
        EXPECT_TRUE (nearlyEqual (page.getPositionControls().getBounds(), c.position));
        EXPECT_TRUE (nearlyEqual (page.getStereoSpreadBox().getBounds(), c.stereo));
        EXPECT_TRUE (nearlyEqual (page.getChorusBox().getBounds(), c.chorus));
        EXPECT_TRUE (nearlyEqual (page.getHeader().getBounds(), c.header));

        // Exact relations, whatever the grid rounds.
        EXPECT_EQ (page.getHeader().getWidth(), page.getStereoSpreadBox().getWidth());
        // These checks allow no tolerance: the header must end at the page's right edge and the
        // chorus box exactly 5 before the header, so rounding in the grid may not open a seam or
        // an overlap in the lower row.
        EXPECT_EQ (page.getHeader().getRight(), c.w);
        EXPECT_EQ (page.getChorusBox().getRight(), page.getHeader().getX() - 5);
        EXPECT_EQ (page.getChorusBox().getY(), page.getHeader().getY());
        // The page owns this toggle but gives it no bounds, so it keeps the empty rectangle of a
        // new component. A layout change that places it would show up here.
        EXPECT_TRUE (page.getBandEnableToggle().getBounds().isEmpty()) << "never laid out";
    }

    // At 3 x 3 the gaps of 5 alone exceed the page, so any size found by plain subtraction would
    // turn negative. Each child must come out with a width and height of zero or more.
    BandControls tiny (model, 1);
    tiny.setBounds (0, 0, 3, 3);
    for (auto* child : tiny.getChildren())
        EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0) << child->getBounds().toString();
}

// Toggle and knob take up to 30 each from the left, and the title gets the rest less 5 on the
// right: 245 - 60 - 5 = 180. The section starts 5 below the header strip and keeps 5 free at the
// sides and the bottom: 245 - 10 = 235 wide, 120 - 35 - 5 = 80 high.
TEST_F (BandPage, BoxesPutToggleKnobAndTitleInTheirHeaderStrip)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> toggle, knob, title, section;
    };
    // The narrow and low cases show what gives way first. A box 20 high shrinks the header strip
    // to 20, which puts the section at y = 25 with height 0 instead of a negative one. A box 20
    // wide gives all of it to the toggle, so knob and title collapse to width 0 at x = 20.
    const Case cases[] = {
        { 245, 120, { 0, 0, 30, 30 }, { 30, 0, 30, 30 }, { 60, 0, 180, 30 }, { 5, 35, 235, 80 } },
        { 245, 20, { 0, 0, 30, 20 }, { 30, 0, 30, 20 }, { 60, 0, 180, 20 }, { 5, 25, 235, 0 } }, // lower than 30
        { 65, 100, { 0, 0, 30, 30 }, { 30, 0, 30, 30 }, { 60, 0, 0, 30 }, { 5, 35, 55, 60 } }, // no room for the title
        { 20, 100, { 0, 0, 20, 30 }, { 20, 0, 0, 30 }, { 20, 0, 0, 30 }, { 5, 35, 10, 60 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        StereoSpreadBox box (model, 0, "Stereo Spread");
        box.setBounds (0, 0, c.w, c.h);
        EXPECT_EQ (box.getEnableToggle().getBounds(), c.toggle);
        EXPECT_EQ (box.getMixKnob().getBounds(), c.knob);
        EXPECT_EQ (box.getTitleLabel().getBounds(), c.title);
        EXPECT_EQ (box.getSection().getBounds(), c.section);
    }
}

TEST_F (BandPage, BindsEveryControlToItsBandWithItsLabelHelpAndValueText)
{
    struct Row
    {
        const char* key;
        const char* label; // null for the header knobs
        int helpTextId;
        float plain;
        const char* tooltip; // with band 3's prefix removed
    };
    // The texts are formatted per parameter, so the plain value is often not the number shown: 0.5
    // reads as 7.50ms for the Haas length, as 10ms for the chorus pre-delay and as 50% for the
    // feedback, while the band's mix keeps 0.50 without a percent sign. A pan of 0.75 reads as two
    // sides, 50% left and 100% right.
    const Row rows[] = {
        { "mid_side_mix", nullptr, 13, 0.5f, "mid_side_mix: 50.00%" },
        { "mid_side_pan", "Pan", 14, 0.75f, "mid_side_pan: (L) 50% / (R) 100%" },
        { "mid_side_balance", "Balance", 15, 0.25f, "mid_side_balance: 50% merged" },
        { "haas_length", "Haas", 16, 0.5f, "haas_length: 7.50ms" },
        { "chorus_mix", nullptr, 18, 0.25f, "chorus_mix: 25.00%" },
        { "chorus_pre_delay", "Length", 19, 0.5f, "chorus_pre_delay: 10ms" },
        { "chorus_frequency", "Frequency", 20, 1.5f, "chorus_frequency: 3Hz" },
        { "chorus_feedback", "Feedback", 21, 0.5f, "chorus_feedback: 50%" },
        { "chorus_depth", "Depth", 22, 0.25f, "chorus_depth: 25%" },
        { "mix", nullptr, 6, 0.5f, "mix: 0.50" },
    };

    BandControls page (model, 3);
    page.setBounds (0, 0, 570, 300);
    for (const auto& row : rows)
    {
        const juce::Identifier id ("band_3_" + juce::String (row.key));
        auto* knob = pagetest::findKnob (page, id);
        // Fatal, because the lines below dereference the knob.
        ASSERT_NE (knob, nullptr) << id.toString();
        // Compares addresses: the knob must be attached to the very parameter object of the
        // processor, not merely to one with an equal value.
        EXPECT_EQ (knob->getParameter(), &parameter (id));
        EXPECT_EQ (knob->getHelpTextId(), row.helpTextId) << id.toString();
        if (row.label != nullptr)
        {
            EXPECT_EQ (knob->getLabel(), row.label);
        }
        // The change comes from the host side, without touching the knob, and still has to end up
        // in the strip's tooltip label. That label drops the "band_3_" prefix which the model's
        // tooltip property keeps.
        setFromHost (id, row.plain);
        EXPECT_EQ (page.getStrip().getTooltipLabel().getText(), row.tooltip);
    }

    EXPECT_EQ (page.getStereoSpreadBox().getEnableToggle().getName(), "band_3_mid_side_enable");
    EXPECT_EQ (page.getStereoSpreadBox().getEnableToggle().getHelpTextId(), 12);
    EXPECT_EQ (page.getChorusBox().getEnableToggle().getName(), "band_3_chorus_enable");
    EXPECT_EQ (page.getChorusBox().getEnableToggle().getHelpTextId(), 17);
    EXPECT_EQ (page.getStereoSpreadBox().getTitleLabel().getText(), "Stereo Spread");
    EXPECT_EQ (page.getChorusBox().getTitleLabel().getText(), "Chorus");
    EXPECT_EQ (page.getStereoSpreadBox().getTitleLabel().getJustificationType(), juce::Justification::centredRight);
    EXPECT_EQ (page.getBandEnableToggle().getName(), "band_3_enable");
    EXPECT_EQ (page.getBandEnableToggle().getHelpTextId(), 1);

    // A band outside 0..4 binds band 0's parameters.
    BandControls stray (model, 7);
    EXPECT_NE (pagetest::findKnob (stray, "band_0_mid_side_pan"), nullptr);
    EXPECT_EQ (stray.getChorusBox().getEnableToggle().getName(), "band_0_chorus_enable");
}

TEST_F (BandPage, EnablesEachControlByTheBandThePluginAndItsSection)
{
    // With five bands, band 2 has a neighbour on both sides and so gets both crossover sliders.
    // Fewer than four would leave it without a high cut.
    setFromHost (globalBandCountId, 5.0f);
    BandControls page (model, 2);
    page.setBounds (0, 0, 570, 300);
    // Creates the high-cut slider, which does not exist before the first refresh. The two
    // assertions below guard the pointers that go into the table of controls.
    page.getPositionControls().refresh();
    auto& strip = page.getStrip();
    auto& midSide = page.getStereoSpreadBox().getSection();
    auto& chorus = page.getChorusBox().getSection();
    ASSERT_NE (page.getPositionControls().getHighCutSlider(), nullptr);
    ASSERT_NE (page.getPositionControls().getLowCutSlider(), nullptr);

    // The condition under which a control is enabled, from none at all to band, plug-in and
    // section together. The trailing underscores keep two of the names apart from the local
    // references midSide and chorus, which live in the same scope.
    enum Needs
    {
        always,
        band,
        bandAndGlobal,
        midSide_,
        chorus_
    };
    struct Control
    {
        const char* what;
        juce::Component* component;
        Needs needs;
    };
    // Section toggles depend on band and plug-in but not on their own section, or a section once
    // switched off could not be switched on again. For the same reason the band's enable button
    // stays usable while the band is off. JUCE reports a child as disabled when a parent is, so
    // the rows marked always also prove that the page itself stays enabled.
    const Control controls[] = {
        { "stereo spread toggle", &page.getStereoSpreadBox().getEnableToggle(), bandAndGlobal },
        { "stereo spread mix", &page.getStereoSpreadBox().getMixKnob(), midSide_ },
        { "pan", &midSide.getPanKnob(), midSide_ },
        { "balance", &midSide.getBalanceKnob(), midSide_ },
        { "haas", &midSide.getHaasKnob(), midSide_ },
        { "chorus toggle", &page.getChorusBox().getEnableToggle(), bandAndGlobal },
        { "chorus mix", &page.getChorusBox().getMixKnob(), chorus_ },
        { "length", &chorus.getLengthKnob(), chorus_ },
        { "frequency", &chorus.getFrequencyKnob(), chorus_ },
        { "feedback", &chorus.getFeedbackKnob(), chorus_ },
        { "depth", &chorus.getDepthKnob(), chorus_ },
        { "type selector", &chorus.getTypeSelector(), chorus_ },
        { "type button", &chorus.getTypeSelector().getButton (3), chorus_ },
        { "high cut", page.getPositionControls().getHighCutSlider(), bandAndGlobal },
        { "low cut", page.getPositionControls().getLowCutSlider(), bandAndGlobal },
        { "band mix bar", &strip.getBandMixSlider(), band },
        { "mute", &strip.getMuteButton(), band },
        { "band enable", &strip.getEnableButton(), always },
        { "solo", &strip.getSoloButton(), always },
        { "header", &page.getHeader(), always },
    };

    const auto& ids = getBandParamIds (2);
    // Each of the four bits stands for one switch, so the loop visits all 16 combinations. For
    // example bits = 11 is 1 + 2 + 8: plug-in, band and chorus on, mid/side off. The chorus
    // controls and both section toggles must then be enabled, the stereo spread's mix, pan,
    // balance and Haas knobs disabled.
    for (int bits = 0; bits < 16; ++bits)
    {
        const bool globalOn = (bits & 1) != 0, bandOn = (bits & 2) != 0, midSideOn = (bits & 4) != 0,
                   chorusOn = (bits & 8) != 0;
        setPlain (globalEnableId, globalOn ? 1.0f : 0.0f);
        setPlain (ids.enable, bandOn ? 1.0f : 0.0f);
        setPlain (ids.midSideEnable, midSideOn ? 1.0f : 0.0f);
        setPlain (ids.chorusEnable, chorusOn ? 1.0f : 0.0f);
        // A single poll after all four writes, so the controls are judged on the finished
        // combination. Between two rounds several switches may flip at once, as from 7 to 8, where
        // all four do.
        model.pollParameters();

        for (const auto& control : controls)
        {
            // The last branch has no test of its own and covers chorus_, so a new enumerator needs
            // its own branch before it.
            const bool expected = control.needs == always          ? true
                                  : control.needs == band          ? bandOn
                                  : control.needs == bandAndGlobal ? bandOn && globalOn
                                  : control.needs == midSide_      ? bandOn && globalOn && midSideOn
                                                                   : bandOn && globalOn && chorusOn;
            EXPECT_EQ (control.component->isEnabled(), expected)
                << control.what << " with global " << globalOn << ", band " << bandOn << ", mid/side " << midSideOn
                << ", chorus " << chorusOn;
        }
    }
}

TEST_F (BandPage, TheHostSwitchingTheBandReportsItAsTooltip)
{
    BandControls page (model, 2);
    // Puts another text in place first, so that the expected one can only come from the switch
    // below.
    model.setProperty (tooltipId, "selected_band: 2");

    setFromHost (getBandParamIds (2).enable, 0.0f);
    EXPECT_EQ (tooltip(), "band_2_enable: false");
    EXPECT_EQ (page.getStrip().getTooltipLabel().getText(), "enable: false");
    setFromHost (getBandParamIds (2).enable, 1.0f);
    EXPECT_EQ (tooltip(), "band_2_enable: true");

    // Another band's enable is not this page's business.
    setFromHost (getBandParamIds (1).enable, 0.0f);
    EXPECT_EQ (tooltip(), "band_2_enable: true");
}

TEST_F (BandPage, HeaderAsksForThePopupWithAnyButtonAndDrawsItsMiddleBandWhenTallEnough)
{
    Header header (model);
    widgettest::PointerWindow window (header, { 0, 0, 245, 175 });
    int writes = 0;
    // Counts changes of the property rather than calls that set it. A value tree does not notify
    // when a property is set to the value it already has, which is why the second click leaves the
    // count at 1.
    kel::ValueTreeCallbacks watch (model);
    watch.addCallback (
        infoPanelVisibleId, [&writes] (juce::var) { ++writes; }, false);

    window.press ({ 100, 100 });
    window.release ({ 100, 100 });
    EXPECT_TRUE ((bool) model.getProperty (infoPanelVisibleId));
    EXPECT_EQ (writes, 1);
    window.click ({ 100, 100 });
    EXPECT_EQ (writes, 1) << "already asked for: nothing changes";

    model.setProperty (infoPanelVisibleId, false);
    // Feeds a press with the right button straight into the window's peer. No release follows, so
    // the popup has to be asked for on the press itself. Without a peer nothing would be sent, and
    // the check below would fail because the property was just reset to false.
    if (auto* peer = header.getTopLevelComponent()->getPeer())
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 100, 100 },
                                juce::ModifierKeys::rightButtonModifier, 0.0f, 0.0f, juce::Time::currentTimeMillis());
    EXPECT_TRUE ((bool) model.getProperty (infoPanelVisibleId)) << "a right click opens it as well";
    window.leave();

    // The middle band lies 51 from the top and the bottom; the logo is drawn
    // in any case.
    const auto tall = widgettest::render (header);
    widgettest::saveEnlargedSnapshot (header, "header");
    // At height 175 the middle band runs from 51 to 175 - 51 = 124. Row 30 lies above it and shows
    // the plain box colour. Row 90 lies inside, where the band painted over the box makes the
    // pixel more opaque.
    EXPECT_EQ (tall.getPixelAt (3, 30).getAlpha(), boxColour.getAlpha());
    EXPECT_GT (tall.getPixelAt (3, 90).getAlpha(), boxColour.getAlpha());
    // Row 87 is the vertical centre of 175. Counting bright pixels along it detects the lettering
    // without tying the test to the exact shapes of the glyphs.
    int bright = 0;
    for (int x = 0; x < 245; ++x)
        bright += tall.getPixelAt (x, 87).getBrightness() > 0.8f ? 1 : 0;
    EXPECT_GT (bright, 10) << "the logo's letters";

    // Two margins of 51 need 102, so at 101 nothing is left for the middle band, and even the
    // centre row, 50, shows the bare box colour. The logo is searched for in the whole image this
    // time, not in a single row.
    header.setBounds (0, 0, 245, 101);
    const auto low = widgettest::render (header);
    EXPECT_EQ (low.getPixelAt (3, 50).getAlpha(), boxColour.getAlpha()) << "no middle band below 102";
    bright = 0;
    for (int x = 0; x < 245; ++x)
        for (int y = 0; y < 101; ++y)
            bright += low.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;
    EXPECT_GT (bright, 10);
}
} // namespace

namespace
{
using widgettest::HostEvent;

// One recording listener per control collects what the host would see during a right click and
// then during the real action. Since the right click must leave the list empty, everything counted
// at the end belongs to the action.
TEST_F (BandPage, EveryKindOfControlSendsOneGesturePerActionAndNothingForARightClick)
{
    setFromHost (globalBandCountId, 5.0f);
    BandControls page (model, 2);
    widgettest::PointerWindow window (page, { 0, 0, 570, 300 });
    // Refresh first, so that the high-cut slider exists, then settle, so that no animation is left
    // running when positions are measured and values compared.
    page.getPositionControls().refresh();
    pagetest::settleAnimations (page);
    auto& strip = page.getStrip();
    auto& chorus = page.getChorusBox().getSection();

    enum class Action
    {
        click,
        drag
    };
    struct Case
    {
        const char* what;
        juce::Component* control;
        juce::Identifier id;
        Action action;
        bool gesture; // the solo band is no host parameter
    };
    const auto& ids = getBandParamIds (2);
    // Pairs each control with the parameter it must move. The low cut of band 2 writes the high
    // frequency of band 1, since the two bands share that crossover. The order matters: the last
    // two rows switch off the chorus section and then the whole band.
    const Case cases[] = {
        { "section knob", &page.getStereoSpreadBox().getSection().getPanKnob(), ids.midSidePan, Action::drag, true },
        { "header knob", &page.getStereoSpreadBox().getMixKnob(), ids.midSideMix, Action::drag, true },
        { "band mix bar", &strip.getBandMixSlider(), ids.mix, Action::click, true },
        { "high cut", page.getPositionControls().getHighCutSlider(), ids.highFrequency, Action::drag, true },
        { "low cut", page.getPositionControls().getLowCutSlider(), getBandParamIds (1).highFrequency, Action::drag,
          true },
        { "chorus type", &chorus.getTypeSelector().getButton (2), ids.chorusType, Action::click, true },
        { "mute", &strip.getMuteButton(), ids.mute, Action::click, true },
        { "solo", &strip.getSoloButton(), globalBandSoloId, Action::click, false },
        // Last, since switching these off disables other controls.
        { "section toggle", &page.getChorusBox().getEnableToggle(), ids.chorusEnable, Action::click, true },
        { "band enable", &strip.getEnableButton(), ids.enable, Action::click, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_NE (c.control, nullptr);
        auto& p = parameter (c.id);
        const auto centre = pagetest::centreIn (page, *c.control);
        widgettest::RecordingListener host (p);

        // A right click (pressed and released on the spot, or dragged) moves
        // nothing and tells the host nothing.
        const float before = p.getPlainValue();
        // The listener is already attached here, so even a gesture that begins and ends without
        // changing the value would be noticed.
        window.rightClick (centre.translated (-2.0f, 0.0f));
        EXPECT_TRUE (host.events.empty()) << host.events.size() << " events";
        EXPECT_EQ (p.getPlainValue(), before);

        if (c.action == Action::click)
        {
            window.click (centre.translated (-2.0f, 0.0f));
        }
        else
        {
            // Two moves within one press, 30 pixels down in total. A control that opened a gesture
            // per move instead of per press would report two begins.
            window.press (centre);
            window.dragTo (centre.translated (0.0f, 15.0f));
            window.dragTo (centre.translated (0.0f, 30.0f));
            window.release (centre.translated (0.0f, 30.0f));
        }
        window.leave();

        EXPECT_NE (p.getPlainValue(), before) << "the action moved the value";
        // Exactly one begin and one end per action. Solo changes its value as well but must report
        // neither.
        EXPECT_EQ (host.count (HostEvent::Kind::begin), c.gesture ? 1 : 0);
        EXPECT_EQ (host.count (HostEvent::Kind::end), c.gesture ? 1 : 0);
        if (c.gesture)
        {
            EXPECT_GE (host.count (HostEvent::Kind::value), 1);
            EXPECT_TRUE (host.valuesInsideClosedGestures());
            // The last event is the end of the gesture, so the one before it carries the final
            // value: with begin, value, value, end that is index 4 - 2 = 2. Recorded values are
            // compared with getValue, the normalised value, not the plain one.
            EXPECT_FLOAT_EQ (host.events[host.events.size() - 2].value, p.getValue())
                << "the last value sent is the value";
        }
        // Brings the model up to date before the next control is tried, so enabled states and
        // displayed values match the parameters again.
        model.pollParameters();
    }
}
} // namespace
