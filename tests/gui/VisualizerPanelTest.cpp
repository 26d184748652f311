/*
 * Tests the assembled visualizer panel: where its children lie at several sizes, which of them the
 * pointer reaches, when they pick up model changes, and what ends up in the rendered pixels.
 * Parameter changes travel through a poll into the model, and the band tabs follow when the
 * refresh walk runs. Tests that depend on a band count therefore set the parameter, poll, and then
 * refresh before they look at tabs or pixels.
 */
#include "GuiTestSupport.h"
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "gui/panels/VisualizerComponent.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"

namespace
{
struct VisualizerPanel : guitest::ProcessorFixture
{
    // Sets the parameter and polls at once, so the model is up to date when this returns; the tabs
    // still wait for a refresh.
    void setCount (int count)
    {
        setPlain (globalBandCountId, (float) count);
        model.pollParameters();
    }

    // Declared before the panel, which is constructed from it: members are built in this order and
    // destroyed in reverse.
    BrDataModel model { processor.parameterManager };
    VisualizerComponent panel { model, processor };
};

TEST_F (VisualizerPanel, StacksItsFiveChildrenWithTheMaskOnTop)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> mask, spectrum, tabs, stepper, selector;
    };
    // The mask starts 10 above the panel and is 10 taller, so 200 gives 210. The selector starts
    // at y 30 and shrinks to what is left: 50 - 30 = 20, then 0. The stepper sits in the top right
    // corner at x = 570 - 30 = 540, and shrinks to 20 x 20 with the smallest panel.
    const Case cases[] {
        { 570,
          200,
          { 0, -10, 570, 210 },
          { 0, 0, 570, 200 },
          { 0, 110, 570, 100 },
          { 540, 0, 30, 30 },
          { 0, 30, 570, 30 } },
        { 570, 50, { 0, -10, 570, 60 }, { 0, 0, 570, 50 }, { 0, 110, 570, 0 }, { 540, 0, 30, 30 }, { 0, 30, 570, 20 } },
        { 570, 30, { 0, -10, 570, 40 }, { 0, 0, 570, 30 }, { 0, 110, 570, 0 }, { 540, 0, 30, 30 }, { 0, 30, 570, 0 } },
        { 20, 20, { 0, -10, 20, 30 }, { 0, 0, 20, 20 }, { 0, 110, 20, 0 }, { 0, 0, 20, 20 }, { 0, 30, 20, 0 } },
    };
    for (const auto& c : cases)
    {
        panel.setSize (c.width, c.height);
        const auto size = juce::String (c.width) + " x " + juce::String (c.height);
        EXPECT_EQ (panel.getMask().getBounds(), c.mask) << size;
        EXPECT_EQ (panel.getSpectrum().getBounds(), c.spectrum) << size;
        EXPECT_EQ (panel.getBandVisualizer().getBounds(), c.tabs) << size;
        EXPECT_EQ (panel.getBandCountSlider().getBounds(), c.stepper) << size;
        EXPECT_EQ (panel.getBandSelector().getBounds(), c.selector) << size;
    }

    const juce::Component* order[] { &panel.getSpectrum(), &panel.getBandVisualizer(), &panel.getBandCountSlider(),
                                     &panel.getBandSelector(), &panel.getMask() };
    // JUCE orders children from back to front, so the last one, the mask, is painted over the
    // others.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (panel.getChildComponent (i), order[i]) << i;
    // Both start as true so that the false results must come from the call.
    bool maskTakesClicks = true, childrenTakeClicks = true;
    panel.getMask().getInterceptsMouseClicks (maskTakesClicks, childrenTakeClicks);
    EXPECT_FALSE (maskTakesClicks);
    EXPECT_FALSE (childrenTakeClicks);
    EXPECT_EQ (panel.getComponentID(), componentIdMarker);
    EXPECT_NE (panel.getMask().getComponentID(), componentIdMarker);
    EXPECT_NE (panel.getSpectrum().getComponentID(), componentIdMarker);
}

TEST_F (VisualizerPanel, ThePointerReachesEverythingUnderTheMask)
{
    setCount (3);
    // Three bands need two borders between them, here 200 and 2000, so the last band gets none.
    for (int band = 0; band < 2; ++band)
        model.setProperty (getGuiHighFrequencyId (band), band == 0 ? 200.0 : 2000.0);
    widgettest::PointerWindow window (panel, { 0, 0, 570, 200 });
    Component::refreshAll (&panel);
    for (int i = 0; i < 20; ++i)
        guitest::tick (panel.getBandSelector());

    struct Case
    {
        juce::Point<float> point;
        int hoveredBand;
    };
    // The selector covers y 30 to 60 and the tabs start at y 110, so 45 hits a button while 150
    // and 190 hit a tab.
    const Case cases[] {
        { { 100, 45 }, 0 }, // band selector, button 0
        { { 480, 45 }, 2 }, // button 2
        { { 250, 150 }, 1 }, // band tab 1
        { { 560, 190 }, 2 }, // tab 2, in the mask's shaded frame
        { { 300, 10 }, -1 }, // only the spectrum
    };
    for (const auto& c : cases)
    {
        // Leaving first makes each row a fresh entry into the panel rather than a move from the
        // previous point.
        window.leave();
        window.moveTo (c.point);
        EXPECT_EQ ((int) model.getProperty (globalHoveredBandId), c.hoveredBand) << c.point.toString();
    }

    window.click ({ 250, 150 });
    EXPECT_EQ ((int) model.getProperty (globalSelectedBandId), 1);

    // The wheel over the stepper in the top-right corner.
    window.moveTo ({ 555, 15 });
    EXPECT_EQ ((int) model.getProperty (helpTextPropertyId), 5);
    // One wheel turn with a positive delta steps the count from 3 to 4.
    window.wheel ({ 555, 15 }, 0.5f);
    EXPECT_FLOAT_EQ (parameter (globalBandCountId).getPlainValue(), 4.0f);
}

TEST_F (VisualizerPanel, TheRefreshWalkReachesTheTabsButNotThePlainComponents)
{
    panel.setSize (570, 200);
    setCount (2);
    model.setProperty (getGuiHighFrequencyId (0), 1000.0);
    Component::refreshAll (&panel);
    const auto twoBands = panel.getBandVisualizer().getTab (1).getBounds();
    // The last tab runs 10 past the panel's width of 570.
    EXPECT_EQ (twoBands.getRight(), 580);

    setCount (3);
    EXPECT_EQ (panel.getBandVisualizer().getTab (1).getBounds(), twoBands) << "waits for the refresh";
    Component::refreshAll (&panel);
    // With three bands tab 1 is no longer the last, so its right edge moves in.
    EXPECT_LT (panel.getBandVisualizer().getTab (1).getBounds().getRight(), 580);
}

TEST_F (VisualizerPanel, OnlyTheBottomCornersAreRoundedOffAndTheEdgesShaded)
{
    panel.setSize (570, 200);
    const auto image = widgettest::render (panel);
    widgettest::saveEnlargedSnapshot (panel, "visualizer-panel");

    // The mask's top frame lies above the panel: the top corners show the
    // spectrum's background, the bottom ones the plate.
    for (const auto corner : { juce::Point<int> (0, 199), { 569, 199 } })
        EXPECT_GT (image.getPixelAt (corner.x, corner.y).getPerceivedBrightness(), 0.9f) << corner.toString();
    for (const auto corner : { juce::Point<int> (0, 0), { 569, 0 } })
        EXPECT_LT (image.getPixelAt (corner.x, corner.y).getPerceivedBrightness(), 0.2f) << corner.toString();

    // Darker towards the left and right edges over their full height (here
    // where only the spectrum's background lies), not at the top edge.
    for (const int y : { 1, 20, 100 })
    {
        // x = 15 lies clear of the mask's ten shaded units and serves as the unshaded reference;
        // 569 - 15 = 554 does the same on the right.
        EXPECT_LT (image.getPixelAt (0, y).getPerceivedBrightness(),
                   image.getPixelAt (15, y).getPerceivedBrightness() - 0.03f)
            << y;
        EXPECT_LT (image.getPixelAt (569, y).getPerceivedBrightness(),
                   image.getPixelAt (554, y).getPerceivedBrightness() - 0.03f)
            << y;
    }
    // The mask's top edge is at y = -10 and its shade is ten units deep, so the shade ends just
    // above row 0.
    EXPECT_EQ (image.getPixelAt (300, 0), image.getPixelAt (300, 20)) << "no shade along the top";
}

TEST_F (VisualizerPanel, CoversEveryPixelOfItsAreaSoTheWindowNeedNotPaintBehindIt)
{
    setCount (5);
    setPlain (getBandParamIds (1).mute, 1.0f);
    model.pollParameters();
    // JUCE skips painting what lies behind an opaque component, so a pixel left translucent would
    // show whatever was there before.
    EXPECT_TRUE (panel.isOpaque());
    for (const auto size : { juce::Point<int> (570, 200), { 300, 120 }, { 40, 25 } })
    {
        panel.setSize (size.x, size.y);
        Component::refreshAll (&panel);
        const auto image = widgettest::render (panel);
        // Counted instead of expected per pixel, so a gap gives one failure with its size rather
        // than one for each pixel.
        int uncovered = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                uncovered += image.getPixelAt (x, y).getAlpha() < 255 ? 1 : 0;
        EXPECT_EQ (uncovered, 0) << size.toString();
    }
}
} // namespace
