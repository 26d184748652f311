/*
 * Drives the band panel the way the editor does, one timer tick at a time, and checks which page
 * or popup it shows. A test changes a parameter or a model property, calls tick, and then looks at
 * the page the panel holds. Selecting a band or asking for the popup only records the wish; the
 * panel builds, replaces or removes its children in the next tick. The tests also follow the
 * values carried from an old page to a new one, the limit the band count puts on the selection,
 * and a drag whose control disappears under the pointer.
 */
#include "GuiTestSupport.h"
#include "PageTestSupport.h"
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "gui/panels/BandControlPanel.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiBandParamMaintainer.h"
#include "gui/toolkit/GuiConstants.h"

#include <memory>

namespace
{
using widgettest::HostEvent;

// The model is declared before the keeper and the panel because both are constructed with it, and
// it is destroyed after them.
struct Panel : guitest::ProcessorFixture
{
    Panel()
    {
        setPlain (globalBandCountId, 5.0f);
        // Brings the count of 5 into the model at once, so bands 0 to 4 can be selected before the
        // first tick.
        model.pollParameters();
        panel.setBounds (0, 0, 570, 305);
    }

    /** What the editor's timer does for the panel in one tick. */
    void tick()
    {
        // The panel refreshes last, after the model has taken in the parameters. A band count
        // lowered since the last tick can thus correct the selection first, and the new page is
        // built for the corrected band in the same tick.
        keeper.update();
        model.pollParameters();
        processor.dispatchParameterNotifications();
        Component::refreshAll (&panel);
    }

    void select (int band) { model.setProperty (globalSelectedBandId, band); }

    // Needs a page, so at least one tick must have run: the check records a failure but does not
    // stop the dereference. Fetch the page again after a rebuild, since an earlier reference
    // belongs to the old one.
    BandControls& page()
    {
        EXPECT_NE (panel.getBandControls(), nullptr);
        return *panel.getBandControls();
    }

    BrDataModel model { processor.parameterManager };
    GuiBandParamMaintainer keeper { processor.parameterManager, model };
    BandControlPanel panel { model };
};

TEST_F (Panel, BuildsTheFirstPageInTheFirstTickAndLaysItOutBelowAGap)
{
    EXPECT_EQ (panel.getBandControls(), nullptr) << "nothing before the first tick";
    EXPECT_EQ (panel.getDisplayedBand(), -1);
    tick();
    ASSERT_NE (panel.getBandControls(), nullptr);
    EXPECT_EQ (page().getBounds(), juce::Rectangle<int> (0, 5, 570, 300));
    EXPECT_TRUE (page().isVisible());
    EXPECT_EQ (panel.getDisplayedBand(), 0);
    EXPECT_EQ (model.getProperty (tooltipId).toString(), "selected_band: 0");
    EXPECT_EQ ((int) model.getProperty (helpTextPropertyId), 2);

    // The gap of 5 shrinks to the height there is: at a height of 3 the page starts at 3 and gets
    // height 0, not a negative one.
    panel.setBounds (0, 0, 100, 3);
    EXPECT_EQ (page().getBounds(), juce::Rectangle<int> (0, 3, 100, 0));
}

TEST_F (Panel, ARebuildForAnotherBandWritesItsTooltipAndHelpWhateverTheControlsWrote)
{
    tick();
    // The value differs from the knob's start so that the knob has something to report; the
    // panel's own tooltip must still be the one that remains.
    setPlain (getBandParamIds (3).mix, 0.25f); // a control of the new page reports this while it is built
    select (3);
    EXPECT_EQ (panel.getDisplayedBand(), 0) << "nothing happens inside the callback";
    tick();
    EXPECT_EQ (panel.getDisplayedBand(), 3);
    EXPECT_EQ (model.getProperty (tooltipId).toString(), "selected_band: 3");
    EXPECT_EQ ((int) model.getProperty (helpTextPropertyId), 2);
    EXPECT_EQ (page().getStrip().getTooltipLabel().getText(), "selected_band: 3");
    EXPECT_EQ (page().getStrip().getHelpTitleLabel().getText(), "Quillane");
    EXPECT_EQ (pagetest::findKnob (page(), "band_3_mix")->getParameter(), &parameter (getBandParamIds (3).mix));
}

TEST_F (Panel, SelectingTheShownBandOrReselectingWithinATickBuildsNothing)
{
    tick();
    select (1);
    tick();
    // Kept only to compare addresses: the same pointer after a tick means the page was not
    // rebuilt.
    auto* shown = panel.getBandControls();

    // Marker values that a rebuild would replace with "selected_band: 1" and 2.
    model.setProperty (tooltipId, "kept");
    model.setProperty (helpTextPropertyId, 14);
    // Two changes between ticks end at the band already shown, so the panel sees no difference
    // when it refreshes.
    select (2);
    select (1);
    tick();
    EXPECT_EQ (panel.getBandControls(), shown);
    EXPECT_EQ (model.getProperty (tooltipId).toString(), "kept") << "no rebuild, no writes";
    EXPECT_EQ ((int) model.getProperty (helpTextPropertyId), 14);

    select (1);
    tick();
    EXPECT_EQ (panel.getBandControls(), shown);
}

TEST_F (Panel, TheNewPageGlidesFromWhatTheOldOneShowedToItsBandsValues)
{
    // Bands 0 and 1 get values at opposite ends, so a value carried over from the old page cannot
    // be mistaken for the new band's own.
    setPlain (globalBandCountId, 5.0f);
    setPlain (getBandParamIds (0).midSidePan, 1.0f);
    setPlain (getBandParamIds (1).midSidePan, 0.0f);
    setPlain (getBandParamIds (0).chorusType, 2.0f);
    setPlain (getBandParamIds (1).chorusType, 0.0f);
    setPlain (getBandParamIds (0).chorusMix, 1.0f);
    setPlain (getBandParamIds (1).chorusMix, 0.0f);
    tick();
    // The first page itself rises from zero, so it has to reach band 0's values before they can
    // serve as a starting point.
    pagetest::settleAnimations (page());
    pagetest::finishHighlightSlides (page());
    const float highCutBefore = page().getPositionControls().getHighCutSlider()->getNormalisedValue();

    select (1);
    tick();
    // The high cut (made in the same tick) starts where band 0's high cut
    // was; the section mix knobs and toggles carry nothing over.
    auto* highCut = page().getPositionControls().getHighCutSlider();
    ASSERT_NE (highCut, nullptr);
    EXPECT_FLOAT_EQ (highCut->getDisplayValue(), highCutBefore);
    // Band 0's mix was 1, so a display of 0 right after the rebuild shows that this knob jumps
    // straight to band 1's value.
    EXPECT_FLOAT_EQ (page().getChorusBox().getMixKnob().getDisplayValue(), 0.0f);
    EXPECT_FLOAT_EQ (page().getChorusBox().getEnableToggle().getDisplayValue(), 1.0f);

    // Taken after the rebuild, so this is the new page's knob. Its target is band 1's pan of 0.
    auto& pan = page().getStereoSpreadBox().getSection().getPanKnob();
    EXPECT_FLOAT_EQ (pan.getDisplayValue(), 1.0f) << "starts at the old band's value";
    std::vector<float> seen;
    // The limit of 10 ends the loop even if the animation does not finish; the size checks below
    // then fail.
    for (int i = 0; i < 10 && pan.isAnimating(); ++i)
    {
        pagetest::tickAnimations (page());
        seen.push_back (pan.getDisplayValue());
    }
    // By 0.2 a tick: five steps, and a sixth for the float residue of the fifth.
    ASSERT_GE (seen.size(), 5u);
    ASSERT_LE (seen.size(), 6u);
    // The glide from 1 to 0 passes 0.8, 0.6, 0.4, 0.2 and 0. The fifth value may miss 0 by a
    // rounding error, hence the tolerance here and the exact check on the last value.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR (seen[i], 0.8f - 0.2f * (float) i, 1.0e-6f);
    EXPECT_EQ (seen.back(), 0.0f);

    // The highlight starts on band 0's type and slides to band 1's.
    auto& selector = page().getChorusBox().getSection().getTypeSelector();
    EXPECT_EQ (selector.getHighlight().getBounds(), selector.getButton (2).getBounds());
    pagetest::finishHighlightSlides (page());
    EXPECT_EQ (selector.getHighlight().getBounds(), selector.getButton (0).getBounds());
}

// With no old page to take values from, knobs start at 0 and the highlight starts on the first
// type button, then both move to band 0's settings.
TEST_F (Panel, TheFirstPageRisesFromZero)
{
    setPlain (globalBandCountId, 2.0f);
    // Type 3 keeps the highlight's target apart from its start on button 0.
    setPlain (getBandParamIds (0).chorusType, 3.0f);
    tick();
    auto& p = page();
    auto& midSide = p.getStereoSpreadBox().getSection();
    auto& chorus = p.getChorusBox().getSection();
    for (auto* knob :
         { &midSide.getPanKnob(), &midSide.getBalanceKnob(), &midSide.getHaasKnob(), &chorus.getLengthKnob(),
           &chorus.getFrequencyKnob(), &chorus.getFeedbackKnob(), &chorus.getDepthKnob() })
        EXPECT_EQ (knob->getDisplayValue(), 0.0f) << knob->getLabel();
    ASSERT_NE (p.getPositionControls().getHighCutSlider(), nullptr) << "made in the same tick";
    EXPECT_EQ (p.getPositionControls().getHighCutSlider()->getDisplayValue(), 0.0f);
    EXPECT_EQ (chorus.getTypeSelector().getHighlight().getBounds(), chorus.getTypeSelector().getButton (0).getBounds());

    pagetest::settleAnimations (p);
    pagetest::finishHighlightSlides (p);
    EXPECT_FLOAT_EQ (midSide.getPanKnob().getDisplayValue(), 0.5f);
    EXPECT_NEAR (p.getPositionControls().getHighCutSlider()->getDisplayValue(),
                 parameter (getBandParamIds (0).highFrequency).getValue(), 0.01f);
    EXPECT_EQ (chorus.getTypeSelector().getHighlight().getBounds(), chorus.getTypeSelector().getButton (3).getBounds());
}

TEST_F (Panel, ThePopupReplacesThePageInTheTickAfterItIsAskedForAndGoesWithTheCross)
{
    tick();
    // Setting the property only asks for the popup, which does not exist until the tick.
    model.setProperty (infoPanelVisibleId, true);
    EXPECT_EQ (panel.getInfoPopup(), nullptr);
    tick();
    ASSERT_NE (panel.getInfoPopup(), nullptr);
    EXPECT_TRUE (panel.getInfoPopup()->isVisible());
    EXPECT_FALSE (page().isVisible());
    EXPECT_EQ (panel.getInfoPopup()->getBounds(), juce::Rectangle<int> (0, 5, 570, 300));
    // A higher child index lies in front, so the popup covers the page.
    EXPECT_GT (panel.getIndexOfChildComponent (panel.getInfoPopup()), panel.getIndexOfChildComponent (&page()));

    auto* popup = panel.getInfoPopup();
    tick();
    EXPECT_EQ (panel.getInfoPopup(), popup) << "kept while shown";

    panel.getInfoPopup()->getCloseButton().triggerClick();
    // triggerClick posts its click as a message, so the handler has not run until the queue is
    // emptied.
    widgettest::flushMessages();
    EXPECT_FALSE ((bool) model.getProperty (infoPanelVisibleId));
    // Removing the popup inside the click handler would destroy the button while its own callback
    // is still running, so the handler only clears the property.
    EXPECT_EQ (panel.getInfoPopup(), popup) << "the clicked button lives until the tick";
    tick();
    EXPECT_EQ (panel.getInfoPopup(), nullptr);
    EXPECT_TRUE (page().isVisible());
}

TEST_F (Panel, AnotherBandClosesThePopupInTheSameTick)
{
    tick();
    model.setProperty (infoPanelVisibleId, true);
    tick();
    ASSERT_NE (panel.getInfoPopup(), nullptr);

    // The popup belongs to the band it was opened on. The change of band must also clear the
    // property, or the next tick would open the popup again.
    select (2);
    tick();
    EXPECT_EQ (panel.getInfoPopup(), nullptr);
    EXPECT_FALSE ((bool) model.getProperty (infoPanelVisibleId));
    EXPECT_EQ (panel.getDisplayedBand(), 2);
    EXPECT_TRUE (page().isVisible());
}

TEST_F (Panel, ABandCountBelowTheShownBandSelectsTheHighestLeft)
{
    setPlain (globalBandCountId, 5.0f);
    tick();
    select (1);
    tick();
    // Three bands leave 0, 1 and 2, so the shown band 1 is still valid and must not be moved.
    setPlain (globalBandCountId, 3.0f);
    tick();
    EXPECT_EQ (varToInt (model.getProperty (globalSelectedBandId)), 1) << "band 1 stays";

    setPlain (globalBandCountId, 5.0f);
    tick();
    select (4);
    tick();
    model.setProperty (infoPanelVisibleId, true);
    tick();
    ASSERT_NE (panel.getInfoPopup(), nullptr);

    setPlain (globalBandCountId, 3.0f);
    // Polling alone corrects the selection from 4 to 2, the highest band left; the panel follows
    // only in the tick below.
    model.pollParameters();
    EXPECT_EQ (varToInt (model.getProperty (globalSelectedBandId)), 2);
    tick();
    EXPECT_EQ (panel.getDisplayedBand(), 2);
    EXPECT_EQ (panel.getInfoPopup(), nullptr) << "closed together with the rebuild";
}

TEST_F (Panel, ABandAtOrAboveTheCountIsNeverSelectedAndGetsNoPage)
{
    const auto selected = [this] { return varToInt (model.getProperty (globalSelectedBandId)); };

    // Asked for through the data model while three bands are active.
    setPlain (globalBandCountId, 3.0f);
    tick();
    for (const int band : { 4, 3, 17 })
    {
        // Starting each round from band 0 makes sure that a selection of 2 comes from this request
        // and not from the round before.
        select (0);
        tick();
        select (band);
        // The limit applies as the property is set, before a tick: with three bands, 3, 4 and 17
        // all become 2.
        EXPECT_EQ (selected(), 2) << band;
        tick();
        EXPECT_EQ (panel.getDisplayedBand(), 2) << band;
    }

    // A selection not yet shown when the count falls under it in the same
    // tick: the shown band (1) is still active, the selected one is not.
    setPlain (globalBandCountId, 5.0f);
    tick();
    select (1);
    tick();
    // Band 4 is still valid here, because the model has not yet seen the lower count. The tick
    // must then choose 2, the highest band left, and not fall back to the shown band 1.
    select (4);
    setPlain (globalBandCountId, 3.0f);
    tick();
    EXPECT_EQ (selected(), 2);
    EXPECT_EQ (panel.getDisplayedBand(), 2);
    // Neighbouring bands share one crossover, so band 2's low cut edits band 1's highFrequency.
    EXPECT_EQ (page().getPositionControls().getLowCutSlider()->getParameter(),
               &parameter (getBandParamIds (1).highFrequency));
}

TEST_F (Panel, ADragInterruptedByARebuildStillEndsItsGesture)
{
    setPlain (globalBandCountId, 5.0f);
    tick();
    select (4);
    tick();
    widgettest::PointerWindow window (panel, { 0, 0, 570, 305 });

    struct Case
    {
        const char* what;
        // A function and not a reference, because rebuilding the page replaces the control; it is
        // looked up just before the press.
        std::function<juce::Component&()> control;
        juce::Identifier id;
    };
    const Case cases[] = {
        { "pan knob", [this]() -> juce::Component& { return page().getStereoSpreadBox().getSection().getPanKnob(); },
          getBandParamIds (4).midSidePan },
        { "low cut", [this]() -> juce::Component& { return *page().getPositionControls().getLowCutSlider(); },
          getBandParamIds (3).highFrequency },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The previous case left four bands, so band 4 has to be made available and shown again.
        setPlain (globalBandCountId, 5.0f);
        tick();
        select (4);
        tick();
        // A new listener for each case, attached to the parameter and not to the control, so it
        // still hears the host side after the control is gone.
        widgettest::RecordingListener host (parameter (c.id));
        const auto centre = pagetest::centreIn (panel, c.control());
        window.press (centre);
        window.dragTo (centre.translated (0, -20));
        window.dragTo (centre.translated (0, -40));
        // Two drag steps belong to one gesture, so the host sees a single begin.
        ASSERT_EQ (host.count (HostEvent::Kind::begin), 1);

        // The host lowers the band count: band 4 is gone, band 3's page is built.
        setPlain (globalBandCountId, 4.0f);
        tick();
        EXPECT_EQ (panel.getDisplayedBand(), 3);
        // The end must come from the rebuild itself, since the button is still held down here.
        EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
        EXPECT_TRUE (host.valuesInsideClosedGestures());
        // The release arrives after the dragged control is gone and must not send a second end.
        window.release (centre.translated (0, -40));
        EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
    }
}
} // namespace
