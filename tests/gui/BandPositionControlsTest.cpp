/*
 * Checks the crossover sliders beside a band: when they exist, what they control, when they are
 * enabled, what they write as tooltip and how a drag ends if its slider disappears. A band's upper
 * crossover is its own high frequency and its lower one is the high frequency of the band below. A
 * new band count travels from the parameter through the poll into the model, and only the next
 * refresh creates or deletes the high-cut slider. The fixture's keeper adds a second path, copying
 * frequencies into model properties from which the tooltips are made.
 */
#include "GuiTestSupport.h"
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "gui/panels/BandPositionControls.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiBandParamMaintainer.h"
#include "gui/toolkit/GuiConstants.h"

#include <memory>

namespace
{
using widgettest::HostEvent;

// The keeper is declared after the model because it is constructed with a reference to it; the
// reverse order would hand it an object that does not exist yet.
struct CrossoverControls : guitest::ProcessorFixture
{
    /** Sets the band count as the host would and lets the data model and
        the refresh tick see it. */
    void setBandCount (BandPositionControls& controls, int count)
    {
        setPlain (globalBandCountId, (float) count);
        keeper.update();
        model.pollParameters();
        // The step that adds or removes the high-cut slider. Pointers obtained from
        // getHighCutSlider before this call may be stale after it.
        controls.refresh();
    }

    juce::String tooltip() const { return model.getProperty (tooltipId).toString(); }

    BrDataModel model { processor.parameterManager };
    GuiBandParamMaintainer keeper { processor.parameterManager, model };
};

TEST_F (CrossoverControls, SlidersComeWithTheBandAndTheBandCount)
{
    struct Case
    {
        int band, count;
        bool lowCut, highCut;
        juce::Rectangle<int> lowBounds, highBounds;
    };
    // A low cut needs a band below (band > 0) and a high cut a band above (band + 1 < count). Band
    // 2 of 3 thus has only the low cut, band 2 of 5 has both. Each keeps its half of the 120
    // pixels, high cut on top, even when it is alone.
    const Case cases[] = {
        { 0, 1, false, false, {}, {} },
        { 0, 2, false, true, {}, { 0, 0, 71, 60 } },
        { 2, 3, true, false, { 0, 60, 71, 60 }, {} },
        { 2, 5, true, true, { 0, 60, 71, 60 }, { 0, 0, 71, 60 } },
        { 4, 5, true, false, { 0, 60, 71, 60 }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("band ") + juce::String (c.band) + ", count " + juce::String (c.count));
        setPlain (globalBandCountId, (float) c.count);
        model.pollParameters();
        BandPositionControls controls (model, c.band);
        controls.setBounds (0, 0, 71, 120);
        EXPECT_EQ (controls.getHighCutSlider(), nullptr) << "no high cut before the first refresh";
        controls.refresh();

        // Fatal checks, because the blocks below dereference the sliders whenever the table says
        // they exist.
        ASSERT_EQ (controls.getLowCutSlider() != nullptr, c.lowCut);
        ASSERT_EQ (controls.getHighCutSlider() != nullptr, c.highCut);
        if (c.lowCut)
        {
            auto& low = *controls.getLowCutSlider();
            EXPECT_EQ (low.getBounds(), c.lowBounds);
            EXPECT_EQ (low.getSlider().getName(), "Low Cut");
            EXPECT_EQ (low.getHelpTextId(), 10);
            EXPECT_EQ (low.getParameter(), &parameter (getBandParamIds (c.band - 1).highFrequency));
        }
        if (c.highCut)
        {
            auto& high = *controls.getHighCutSlider();
            EXPECT_EQ (high.getBounds(), c.highBounds);
            EXPECT_EQ (high.getSlider().getName(), "High Cut");
            EXPECT_EQ (high.getHelpTextId(), 11);
            EXPECT_EQ (high.getParameter(), &parameter (getBandParamIds (c.band).highFrequency));
        }
    }
}

TEST_F (CrossoverControls, TheHighCutGoesWithTheBandAboveAndComesBackFromThePendingPosition)
{
    BandPositionControls controls (model, 1);
    controls.setBounds (0, 0, 71, 120);
    setBandCount (controls, 3);
    ASSERT_NE (controls.getHighCutSlider(), nullptr);

    // Takes the steps of setBandCount singly to look at the state between poll and refresh: the
    // model already says two bands, yet the slider must still be there.
    setPlain (globalBandCountId, 2.0f);
    model.pollParameters();
    EXPECT_NE (controls.getHighCutSlider(), nullptr) << "nothing is deleted inside a data-model callback";
    controls.refresh();
    EXPECT_EQ (controls.getHighCutSlider(), nullptr);
    EXPECT_NE (controls.getLowCutSlider(), nullptr);

    // A normalised knob position, handed over before the refresh that creates the slider, which
    // then starts from it instead of from the parameter's value.
    controls.setPendingHighCutValue (0.9f);
    setBandCount (controls, 3);
    ASSERT_NE (controls.getHighCutSlider(), nullptr);
    auto& high = *controls.getHighCutSlider();
    EXPECT_FLOAT_EQ (high.getDisplayValue(), 0.9f) << "starts where the previous page's knob was";
    EXPECT_TRUE (high.isAnimating());
    // The limit of ten ticks turns an animation that does not come to rest into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 10 && high.isAnimating(); ++i)
        guitest::tick (high);
    EXPECT_FALSE (high.isAnimating());
    EXPECT_NEAR (high.getDisplayValue(), parameter (getBandParamIds (1).highFrequency).getValue(), 1.0e-5f)
        << "then glides to the band's frequency";
}

TEST_F (CrossoverControls, BothSlidersFollowTheBandAndTheGlobalEnable)
{
    BandPositionControls controls (model, 1);
    setBandCount (controls, 3);

    struct Case
    {
        float globalEnable, bandEnable;
        bool enabled;
    };
    // Walks through all four combinations and repeats the first, to show that the sliders also
    // come back on. Polling alone has to be enough here; no refresh is called.
    for (const auto& c :
         { Case { 1, 1, true }, Case { 0, 1, false }, Case { 1, 0, false }, Case { 0, 0, false }, Case { 1, 1, true } })
    {
        setPlain (globalEnableId, c.globalEnable);
        setPlain (getBandParamIds (1).enable, c.bandEnable);
        model.pollParameters();
        EXPECT_EQ (controls.getLowCutSlider()->isEnabled(), c.enabled) << c.globalEnable << c.bandEnable;
        EXPECT_EQ (controls.getHighCutSlider()->isEnabled(), c.enabled) << c.globalEnable << c.bandEnable;
    }

    // A high-cut slider made while the band is off starts disabled.
    setPlain (getBandParamIds (1).enable, 0.0f);
    model.pollParameters();
    // Going down to 2 bands deletes the high cut of band 1, and going up to 4 makes a new one. It
    // has seen no change of the enable property, so it must read the state when it is created.
    setBandCount (controls, 2);
    setBandCount (controls, 4);
    ASSERT_NE (controls.getHighCutSlider(), nullptr);
    EXPECT_FALSE (controls.getHighCutSlider()->isEnabled());
}

TEST_F (CrossoverControls, OnlyADragWritesTheFrequencyAsTooltip)
{
    BandPositionControls controls (model, 1);
    widgettest::PointerWindow window (controls, { 0, 0, 71, 120 });
    setBandCount (controls, 3);
    model.setProperty (tooltipId, "before");

    // From the host or the keeper, with no button held: no tooltip.
    setPlain (getBandParamIds (1).highFrequency, 3000.0f);
    keeper.update();
    // Proves that the copy did arrive in the model, so the unchanged tooltip below is not just the
    // result of a missing update.
    EXPECT_DOUBLE_EQ ((double) model.getProperty (getGuiHighFrequencyId (1)), 3000.0);
    EXPECT_EQ (tooltip(), "before");

    // Held over the high cut (top half): the keeper's copy is reported.
    window.press ({ 35, 30 });
    window.dragTo ({ 35, 20 });
    keeper.update();
    // The expected text is built from the copy in the model, so the test does not depend on how
    // far ten pixels move the frequency, only on upwards being higher.
    const auto copy = (double) model.getProperty (getGuiHighFrequencyId (1));
    EXPECT_GT (copy, 3000.0);
    EXPECT_EQ (tooltip(), "high_cut: " + juce::String (copy, 2, false) + " hz");
    window.release ({ 35, 20 });

    // The low cut (bottom half) moves band 0's crossover.
    window.press ({ 35, 90 });
    window.dragTo ({ 35, 80 });
    keeper.update();
    const auto lowCopy = (double) model.getProperty (getGuiHighFrequencyId (0));
    EXPECT_EQ (tooltip(), "low_cut: " + juce::String (lowCopy, 2, false) + " hz");
    window.release ({ 35, 80 });

    // The text format: two decimals, no band prefix.
    window.press ({ 35, 30 });
    // The button is down but the pointer has not moved: holding it over the slider is enough for a
    // change of the copy to be reported.
    model.setProperty (getGuiHighFrequencyId (1), 440.0);
    EXPECT_EQ (tooltip(), "high_cut: 440.00 hz");
    window.release ({ 35, 30 });
}

// Deleting a slider while it is held must still close its gesture towards the host, which would
// otherwise wait for an end that no mouse event can bring.
TEST_F (CrossoverControls, LoweringTheBandCountDuringADragEndsItsGesture)
{
    BandPositionControls controls (model, 1);
    widgettest::PointerWindow window (controls, { 0, 0, 71, 120 });
    setBandCount (controls, 3);
    widgettest::RecordingListener host (parameter (getBandParamIds (1).highFrequency));

    window.press ({ 35, 30 });
    window.dragTo ({ 35, 10 });
    ASSERT_EQ (host.count (HostEvent::Kind::begin), 1);

    setBandCount (controls, 2);
    ASSERT_EQ (controls.getHighCutSlider(), nullptr);
    EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
    EXPECT_TRUE (host.valuesInsideClosedGestures());
    // The slider is gone by now, so this release must not send a second end.
    window.release ({ 35, 10 });
    EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
}
} // namespace
