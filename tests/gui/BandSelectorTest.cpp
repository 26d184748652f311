/*
 * Exercises the row of band buttons and the single button: layout, the sliding change of the band
 * count, drawing, and hover and selection by pointer. A selector starts laid out for one band and
 * moves its animated count towards the model's by a quarter per tick, so tests tick it by hand or
 * let it settle before they compare bounds. Drawing is checked on rendered images, pixel by pixel.
 * Hover and selection are model properties that the buttons both write and draw from.
 */
#include "GuiTestSupport.h"
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "gui/panels/BandButton.h"
#include "gui/panels/BandSelector.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

#include <limits>
#include <vector>

namespace
{
struct BandSelectorTest : guitest::ProcessorFixture
{
    void setFromHost (const juce::Identifier& id, float plain)
    {
        // The poll is what moves the value into the model; a selector sees the new count there and
        // starts to slide.
        setPlain (id, plain);
        model.pollParameters();
    }

    /** Steps the selector's animation until it rests; returns the ticks. */
    static int settle (BandSelector& selector)
    {
        int ticks = 0;
        // The limit of 100 ticks is far above the 16 that the longest regular move takes, from 1
        // to 5. It also ends the loop for targets which the animation cannot reach in that time.
        while (selector.isAnimating() && ticks < 100)
        {
            guitest::tick (selector);
            ++ticks;
        }
        return ticks;
    }

    // Covers all numBands buttons, including those beyond the current count, which stay in the row
    // with width 0.
    static std::vector<juce::Rectangle<int>> bounds (BandSelector& selector)
    {
        std::vector<juce::Rectangle<int>> result;
        for (int band = 0; band < numBands; ++band)
            result.push_back (selector.getButton (band).getBounds());
        return result;
    }

    BrDataModel model { processor.parameterManager };
};

using Bounds = std::vector<juce::Rectangle<int>>;

/** The rest layout at 570 x 30 for each band count. */
Bounds restLayout (int count)
{
    const juce::Rectangle<int> gone (570, 0, 0, 30);
    switch (count)
    {
        case 1:
            return { { 0, 0, 570, 30 }, gone, gone, gone, gone };
        case 2:
            return { { 0, 0, 282, 30 }, { 288, 0, 282, 30 }, gone, gone, gone };
        case 3:
            return { { 0, 0, 187, 30 }, { 192, 0, 187, 30 }, { 383, 0, 187, 30 }, gone, gone };
        case 4:
            return { { 0, 0, 139, 30 }, { 144, 0, 139, 30 }, { 288, 0, 139, 30 }, { 431, 0, 139, 30 }, gone };
        default:
            return {
                { 0, 0, 110, 30 }, { 115, 0, 110, 30 }, { 230, 0, 110, 30 }, { 345, 0, 110, 30 }, { 460, 0, 110, 30 }
            };
    }
}

TEST_F (BandSelectorTest, ButtonsShareTheWidthWithFiveUnitGaps)
{
    for (int count = 1; count <= 5; ++count)
    {
        setFromHost (globalBandCountId, (float) count);
        BandSelector selector (model);
        selector.setSize (570, 30);
        settle (selector);
        EXPECT_EQ (bounds (selector), restLayout (count)) << count << " bands";
    }
}

TEST_F (BandSelectorTest, CountSlidesAQuarterBandPerTick)
{
    struct Move
    {
        float from, to;
        int ticks;
    };
    // The ticks are the distance divided by 0.25: from 1 to 5 takes 16, from 5 to 2 takes 12. Each
    // move starts where the one before ended, so the rows cannot be reordered on their own.
    const Move moves[] { { 1, 5, 16 }, { 5, 2, 12 }, { 2, 3, 4 }, { 3, 3, 0 } };

    // The count is already 5 when the selector is made, yet the first layout is that of one band:
    // the selector slides in from there and does not jump.
    setFromHost (globalBandCountId, 5.0f);
    BandSelector selector (model);
    selector.setSize (570, 30);
    EXPECT_EQ (bounds (selector), restLayout (1)) << "a new selector starts from one band";

    for (const auto& move : moves)
    {
        if (move.from != move.to || move.ticks == 0)
            setFromHost (globalBandCountId, move.to);

        for (int tick = 1; tick <= move.ticks; ++tick)
        {
            ASSERT_TRUE (selector.isAnimating()) << move.to << " tick " << tick;
            guitest::tick (selector);
            // Going from 5 to 2, the third tick must show 5 - 0.25 x 3 = 4.25. Checking each tick
            // catches a wrong step size that would still end at the right count.
            const auto expected = move.from + (move.to > move.from ? 0.25f : -0.25f) * (float) tick;
            EXPECT_FLOAT_EQ (selector.getAnimatedCount(), expected) << move.to << " tick " << tick;
        }
        // A count that stays where it is still gets one tick, then rests.
        if (move.ticks == 0)
            settle (selector);
        EXPECT_FALSE (selector.isAnimating()) << move.to;
        EXPECT_EQ (bounds (selector), restLayout ((int) move.to)) << move.to;
    }
}

TEST_F (BandSelectorTest, ShrinkingButtonsLeaveAtTheRightEdge)
{
    setFromHost (globalBandCountId, 5.0f);
    BandSelector selector (model);
    selector.setSize (570, 30);
    settle (selector);

    setFromHost (globalBandCountId, 2.0f);
    // The width of the first button at five bands. From 5 to 2 it must grow on each of the 12
    // ticks, while the last button stays pinned to the right edge as it narrows.
    int previousFirstWidth = 110;
    for (int tick = 0; tick < 12; ++tick)
    {
        guitest::tick (selector);
        const auto layout = bounds (selector);
        EXPECT_GT (layout[0].getWidth(), previousFirstWidth) << tick;
        previousFirstWidth = layout[0].getWidth();
        EXPECT_EQ (layout[4].getRight(), 570) << tick;
    }
    EXPECT_EQ (bounds (selector), restLayout (2));
}

TEST_F (BandSelectorTest, ACountBelowOneLaysOutOneFullButton)
{
    // The data model holds whatever a writer put there; the animation may
    // head for it, but the layout never divides by less than one band.
    for (const auto odd : { 0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), -1.0e12 })
    {
        setFromHost (globalBandCountId, 3.0f);
        BandSelector selector (model);
        selector.setSize (570, 30);
        settle (selector);

        // Written straight into the model, past the parameter and its range, which is how such a
        // value can get there at all.
        model.setProperty (globalBandCountId, odd);
        // For -1.0e12 a hundred quarter steps come nowhere near the target, so the layout is
        // checked while the animation is still under way. It must already be that of one band.
        settle (selector);
        EXPECT_EQ (bounds (selector), restLayout (1)) << odd;
    }
}

/** One band button rendered alone, 100 x 300, so that its first and last
    rows show the gradient's two ends. */
struct ButtonLook
{
    juce::Colour top, bottom, outline;
};

// Row 0 is where an outline would be drawn, so the gradient is sampled one pixel further in, at
// rows 1 and 298 of 300. The caller's button is resized in the process.
ButtonLook lookOf (BandButton& button)
{
    button.setSize (100, 300);
    const auto image = widgettest::render (button);
    return { image.getPixelAt (50, 1), image.getPixelAt (50, 298), image.getPixelAt (50, 0) };
}

TEST_F (BandSelectorTest, ButtonGradientFollowsTheMixesAndGreysWhenDisabled)
{
    const auto colour = getBandColour (1);
    struct Case
    {
        const char* what;
        float bandMix, globalMix, globalEnable, bandEnable, count;
        int strongAlpha;
        juce::Colour rgb;
    };
    // The strong end's alpha runs from 26 to 191 with the product of band mix and global mix. Two
    // halves give 0.25, so 26 + 0.25 x 165 = 67. Disabling changes the colour to grey but leaves
    // the alpha at 191. In the row named beyond the count, one band exists and the button's index
    // is 1.
    const Case cases[] {
        { "full mixes", 1.0f, 1.0f, 1.0f, 1.0f, 3.0f, 191, colour },
        { "band mix 0", 0.0f, 1.0f, 1.0f, 1.0f, 3.0f, 26, colour },
        { "global mix 0", 1.0f, 0.0f, 1.0f, 1.0f, 3.0f, 26, colour },
        { "half and half", 0.5f, 0.5f, 1.0f, 1.0f, 3.0f, 67, colour },
        { "band disabled", 1.0f, 1.0f, 1.0f, 0.0f, 3.0f, 191, disabledColour },
        { "beyond the count", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 191, disabledColour },
        { "plug-in disabled", 1.0f, 1.0f, 0.0f, 1.0f, 3.0f, 191, disabledColour },
    };

    const auto& ids = getBandParamIds (1);
    for (const auto& c : cases)
    {
        setFromHost (ids.mix, c.bandMix);
        setFromHost (globalMixId, c.globalMix);
        setFromHost (globalEnableId, c.globalEnable);
        setFromHost (ids.enable, c.bandEnable);
        setFromHost (globalBandCountId, c.count);
        // Made after the settings, so the button has to pick up the current state when it is
        // created instead of waiting for a change.
        BandButton button (model, 1);
        const auto look = lookOf (button);

        EXPECT_NEAR (look.bottom.getAlpha(), c.strongAlpha, 1) << c.what;
        EXPECT_NEAR (look.top.getAlpha(), 38, 1) << c.what;
        // The faint end's colour is read back through an alpha of 38, which
        // costs precision.
        for (const auto pixel : { look.top, look.bottom })
        {
            // The weaker the alpha, the more a colour read back from it may be off. An alpha of
            // 191 allows 2 + 1 = 3, one of 38 allows 2 + 7 = 9. The lower bound of 1 avoids a
            // division by zero for a fully transparent pixel.
            const auto tolerance = 2 + 300 / juce::jmax (1, (int) pixel.getAlpha());
            EXPECT_NEAR (pixel.getRed(), c.rgb.getRed(), tolerance) << c.what;
            EXPECT_NEAR (pixel.getGreen(), c.rgb.getGreen(), tolerance) << c.what;
            EXPECT_NEAR (pixel.getBlue(), c.rgb.getBlue(), tolerance) << c.what;
        }
        // Band 1 is neither hovered nor selected in the model's starting state, so row 0 must look
        // like the row below it.
        EXPECT_NEAR (look.outline.getAlpha(), look.top.getAlpha(), 2) << c.what << ": no outline";
    }
}

TEST_F (BandSelectorTest, OutlineIsWhiteWhenHoveredAndTheFillColourWhenSelected)
{
    const auto white = juce::Colours::white;
    struct Case
    {
        const char* what;
        int hovered, selected, band;
        bool outlined;
        juce::Colour colour;
    };
    // Hovering takes precedence over selection, and -1 stands for no hovered band. An outlined
    // button must show the exact opaque colour in row 0; otherwise only the faint fill remains
    // there, whose alpha stays below 60.
    const Case cases[] {
        { "the model's start: band 0 hovered and selected", 0, 0, 0, true, white },
        { "hovered", 2, 0, 2, true, white },
        { "selected while another is hovered", 2, 0, 0, true, getBandColour (0) },
        { "neither", 2, 0, 1, false, {} },
        { "hover wins over selection", 3, 3, 3, true, white },
        { "selected, nothing hovered", -1, 4, 4, true, getBandColour (4) },
    };

    setFromHost (globalBandCountId, 5.0f);
    for (const auto& c : cases)
    {
        // Skips the writes for the first row, which checks the values a fresh model comes with.
        // For that the row has to stay first.
        if (c.hovered != 0 || c.selected != 0)
        {
            model.setProperty (globalHoveredBandId, c.hovered);
            model.setProperty (globalSelectedBandId, c.selected);
        }
        BandButton button (model, c.band);
        const auto look = lookOf (button);
        if (c.outlined)
            EXPECT_EQ (look.outline.getARGB(), c.colour.getARGB()) << c.what;
        else
            EXPECT_LT (look.outline.getAlpha(), 60) << c.what;
    }
}

TEST_F (BandSelectorTest, MutedButtonIsHatchedAt45DegreesEveryFiveUnits)
{
    setFromHost (globalBandCountId, 5.0f);
    setFromHost (getBandParamIds (1).mute, 1.0f);
    BandButton button (model, 1);
    button.setSize (100, 30);
    const auto image = widgettest::render (button);
    widgettest::saveEnlargedSnapshot (button, "band-button-muted");

    // The lines run along x + y = 0, 5, 10, ...: through the centres of the
    // pixels whose x + y is 4 more than a multiple of 5. The pixels whose
    // x + y is 2 more lie halfway between two lines.
    for (int y = 3; y < 27; y += 4)
    {
        int onLine = 0, between = 0;
        // Five neighbouring x values contain each remainder of x + y by 5 exactly once, so both
        // pixels are found in every row. At y = 3 the line passes x = 21 (sum 24) and the midpoint
        // is x = 24 (sum 27).
        for (int x = 20; x < 25; ++x)
        {
            if ((x + y) % 5 == 4)
                onLine = x;
            if ((x + y) % 5 == 2)
                between = x;
        }
        EXPECT_GT (image.getPixelAt (onLine, y).getAlpha(), image.getPixelAt (between, y).getAlpha() + 40)
            << "row " << y;
    }

    // Unmuted, the same pixels are equal.
    setFromHost (getBandParamIds (1).mute, 0.0f);
    // The same button is rendered again without being rebuilt, so it has to follow the mute
    // parameter after its creation too.
    const auto plain = widgettest::render (button);
    EXPECT_NEAR (plain.getPixelAt (25, 5).getAlpha(), plain.getPixelAt (27, 5).getAlpha(), 2);
}

TEST_F (BandSelectorTest, AMutedButtonOfNoWidthTilesNothing)
{
    setFromHost (globalBandCountId, 5.0f);
    setFromHost (getBandParamIds (2).mute, 1.0f);
    for (const auto size : { juce::Point<int> (0, 30), { 40, 0 }, { 0, 0 } })
    {
        BandButton button (model, 2);
        button.setSize (size.x, size.y);
        EXPECT_TRUE (button.makeHatchImage().isNull()) << size.toString();

        // Paints into an image of its own, because a button without width or height has no area to
        // render. There is nothing to compare afterwards; the call only has to return.
        juce::Image image (juce::Image::ARGB, 10, 10, true);
        juce::Graphics g (image);
        button.paint (g);
    }
}

TEST_F (BandSelectorTest, PointerHoversAndTheLeftButtonSelects)
{
    // Three bands at rest cover 0 to 187, 192 to 379 and 383 to 570. The points used below, x =
    // 100, 300 and 480, therefore lie in bands 0, 1 and 2, and x = 189 lies in the first gap.
    setFromHost (globalBandCountId, 3.0f);
    BandSelector selector (model);
    widgettest::PointerWindow window (selector, { 0, 0, 570, 30 });
    settle (selector);

    int selections = 0;
    // Watches for changes of the selection, which shows that clicking the selected band leaves the
    // property alone. Reading the value alone could not tell that from a change there and back.
    kel::ValueTreeCallbacks watcher (model);
    watcher.addCallback (
        globalSelectedBandId, [&selections] (juce::var) { ++selections; }, false);
    const auto hovered = [this] { return (int) model.getProperty (globalHoveredBandId); };
    const auto selected = [this] { return (int) model.getProperty (globalSelectedBandId); };

    window.moveTo ({ 480, 15 });
    EXPECT_EQ (hovered(), 2);
    EXPECT_EQ (selector.getButton (2).getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    window.moveTo ({ 100, 15 });
    EXPECT_EQ (hovered(), 0);
    window.moveTo ({ 189, 15 }); // in the gap between buttons 0 and 1
    // The gap belongs to no button, so leaving button 0 has to clear the hover even though the
    // pointer is still within the selector.
    EXPECT_EQ (hovered(), -1);
    window.leave();
    EXPECT_EQ (hovered(), -1);

    window.rightClick ({ 480, 15 });
    EXPECT_EQ (selected(), 0) << "a right click selects nothing";
    window.click ({ 100, 15 });
    EXPECT_EQ (selections, 0) << "clicking the selected band changes nothing";
    window.click ({ 300, 15 });
    EXPECT_EQ (selected(), 1);
    EXPECT_EQ (selections, 1);
}
TEST_F (BandSelectorTest, AButtonSlidingOutSelectsNothing)
{
    setFromHost (globalBandCountId, 5.0f);
    BandSelector selector (model);
    widgettest::PointerWindow window (selector, { 0, 0, 570, 30 });
    settle (selector);
    model.setProperty (globalSelectedBandId, 1);

    // The host lowers the count to 3; two ticks later band 4's button still
    // covers the right end of the row, sliding out.
    setFromHost (globalBandCountId, 3.0f);
    // Two ticks bring the animated count from 5 to 4.5, so the fifth button still has some width
    // although the model already says 3.
    guitest::tick (selector);
    guitest::tick (selector);
    const juce::Point<int> rightEnd { 565, 15 };
    // Makes sure the click below really meets band 4's button. Otherwise the unchanged selection
    // would prove nothing.
    ASSERT_EQ (selector.getComponentAt (rightEnd), &selector.getButton (4));

    window.click (rightEnd.toFloat());
    // What counts is the model's band count, not what is visible: band 4 is beyond a count of 3,
    // so band 1 stays selected.
    EXPECT_EQ ((int) model.getProperty (globalSelectedBandId), 1);

    // Settled, the same point is band 2's.
    settle (selector);
    window.click (rightEnd.toFloat());
    EXPECT_EQ ((int) model.getProperty (globalSelectedBandId), 2);
}
} // namespace
