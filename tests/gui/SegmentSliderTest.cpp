/*
 * Drives a SegmentSlider bound to the band count parameter and checks its digit, layout, chevrons,
 * clicks, wheel and help text. A count travels from the parameter through BrDataModel to the
 * stepper, and that path needs pollParameters() after a change on the host side. In the other
 * direction, clicks and wheel notches must reach the parameter as closed gestures, which a
 * RecordingListener logs. Appearance is judged by the alpha of single pixels in rendered images,
 * so the tests depend on exact component sizes.
 */
#include "GuiTestSupport.h"
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/SegmentSlider.h"

#include <limits>

namespace
{
using widgettest::HostEvent;

struct Stepper : guitest::ProcessorFixture
{
    // Sets the parameter, then polls, because the model and the stepper listening to it learn of
    // the new count through the poll.
    void setCountFromHost (float count)
    {
        setPlain (globalBandCountId, count);
        model.pollParameters();
    }

    // Reads the parameter itself rather than the model, so a test sees what the stepper really
    // sent without polling first.
    float count() { return parameter (globalBandCountId).getPlainValue(); }

    // triggerClick() only posts a message; the flush delivers it, so the effect of the click is
    // there when this returns.
    static void click (juce::Button& button)
    {
        button.triggerClick();
        widgettest::flushMessages();
    }

    BrDataModel model { processor.parameterManager };
};

// A 1-unit line on a whole coordinate covers two pixel rows by half each.
bool isLit (juce::Colour pixel)
{
    // Half coverage of an opaque line gives an alpha of about 127, so the limit of 100 accepts it
    // and still lies well above the faint range.
    return pixel.getAlpha() > 100;
}

// Drawn, but at an alpha of 26 at most. A pixel between 27 and 100 is neither lit nor faint and
// fails both checks of a segment that is off.
bool isFaint (juce::Colour pixel)
{
    return pixel.getAlpha() > 0 && pixel.getAlpha() <= 0x1a;
}

TEST_F (Stepper, DigitShowsTheCountWithItsSevenSegments)
{
    SevenSegmentDisplay display;
    display.setSize (30, 30);

    // Inner 10 x 10 square from (10, 10) to (20, 20), middle bar at y 15;
    // one point on each segment, away from the corners it shares.
    struct Segment
    {
        int bit;
        juce::Point<int> point;
    };
    const Segment segments[] {
        { 0, { 15, 10 } }, // top
        { 1, { 15, 15 } }, // middle
        { 2, { 15, 20 } }, // bottom
        { 3, { 10, 12 } }, // upper left
        { 5, { 10, 18 } }, // lower left
        { 6, { 20, 12 } }, // upper right
        { 7, { 20, 18 } }, // lower right
    };
    // Written out here instead of read from the table under test. For example 192 is 128 + 64,
    // bits 7 and 6: the two right-hand segments, a 1. Bit 4 belongs to no segment and is clear in
    // all ten masks.
    const std::uint32_t expectedMasks[] { 237, 192, 103, 199, 202, 143, 175, 193, 239, 207 };

    for (int digit = 0; digit <= 9; ++digit)
    {
        EXPECT_EQ (sevenSegmentDigitMasks[(size_t) digit], expectedMasks[digit]) << digit;
        display.segmentMask = sevenSegmentDigitMasks[(size_t) digit];
        const auto image = widgettest::render (display);
        for (const auto& segment : segments)
        {
            const bool on = (expectedMasks[digit] >> segment.bit) & 1u;
            const auto pixel = image.getPixelAt (segment.point.x, segment.point.y);
            EXPECT_EQ (isLit (pixel), on) << "digit " << digit << " bit " << segment.bit;
            // A segment that is off must still show faintly; a fully transparent pixel fails here
            // although it passes the check above.
            EXPECT_EQ (isFaint (pixel), ! on) << "digit " << digit << " bit " << segment.bit;
        }
        // Nothing outside the square.
        EXPECT_EQ (image.getPixelAt (5, 15).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (25, 15).getAlpha(), 0);
    }
}

TEST_F (Stepper, ShowsTheCountAndReportsItAsTooltip)
{
    // Set before the stepper exists, so the first check covers the value picked up on
    // construction; the 5 further down covers a change while it is alive.
    setCountFromHost (3.0f);
    SegmentSlider stepper (model, globalBandCountId);
    EXPECT_EQ (stepper.getDisplay().segmentMask, sevenSegmentDigitMasks[3]);
    EXPECT_EQ (model.getProperty (tooltipId).toString(), "band_count: 3");

    setCountFromHost (5.0f);
    EXPECT_EQ (stepper.getDisplay().segmentMask, sevenSegmentDigitMasks[5]);
    EXPECT_EQ (model.getProperty (tooltipId).toString(), "band_count: 5");

    // A count no digit can show, or no count at all, shows 0.
    for (const auto odd : { 12.0, -1.0, std::numeric_limits<double>::quiet_NaN(), 1.0e12 })
    {
        // Goes straight into the model, past the parameter and its range. 1.0e12 does not fit an
        // int and NaN compares false with everything, so the range must be checked before the
        // value becomes an index into the ten masks.
        model.setProperty (globalBandCountId, odd);
        EXPECT_EQ (stepper.getDisplay().segmentMask, sevenSegmentDigitMasks[0]) << odd;
    }
}

TEST_F (Stepper, LaysOutTheDigitTheChevronsAndTheDragInput)
{
    SegmentSlider stepper (model, globalBandCountId);
    stepper.setSize (30, 30);
    EXPECT_EQ (stepper.getIncrementButton().getBounds(), juce::Rectangle<int> (0, 0, 30, 10));
    EXPECT_EQ (stepper.getDecrementButton().getBounds(), juce::Rectangle<int> (0, 20, 30, 10));
    EXPECT_EQ (stepper.getDisplay().getBounds(), juce::Rectangle<int> (0, 0, 30, 30));
    // The drag area reaches 20 units past the stepper on every side: 30 + 2 x 20 = 70.
    EXPECT_EQ (stepper.getAttachedSlider().getBounds(), juce::Rectangle<int> (-20, -20, 70, 70));
    auto& slider = stepper.getAttachedSlider().getKnob().getSlider();
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    // The stepper handles the wheel itself, with its own time limit, so the inner slider must not
    // react to it as well.
    EXPECT_FALSE (slider.isScrollWheelEnabled());
    EXPECT_EQ (slider.getMouseDragSensitivity(), 90);

    // The buttons lie over the knob, the knob over the digit.
    EXPECT_LT (stepper.getIndexOfChildComponent (&stepper.getDisplay()),
               stepper.getIndexOfChildComponent (&stepper.getAttachedSlider()));
    EXPECT_LT (stepper.getIndexOfChildComponent (&stepper.getAttachedSlider()),
               stepper.getIndexOfChildComponent (&stepper.getIncrementButton()));

    // Too low for two strips of 10: the upper one keeps its height and the lower one gets the 5
    // units left.
    stepper.setSize (30, 15);
    EXPECT_EQ (stepper.getIncrementButton().getBounds(), juce::Rectangle<int> (0, 0, 30, 10));
    EXPECT_EQ (stepper.getDecrementButton().getBounds(), juce::Rectangle<int> (0, 10, 30, 5));
}

TEST_F (Stepper, ChevronsPointUpAndDownAndFadeAtTheEndsOfTheRange)
{
    struct Case
    {
        float count;
        bool upEnabled, downEnabled;
    };
    const Case cases[] { { 1.0f, true, false }, { 3.0f, true, true }, { 5.0f, false, true } };

    for (const auto& c : cases)
    {
        setCountFromHost (c.count);
        // Built anew for each count, after the count is set, so the enabled states come from
        // construction and not from a later change.
        SegmentSlider stepper (model, globalBandCountId);
        stepper.setSize (30, 30);
        auto& up = stepper.getIncrementButton();
        auto& down = stepper.getDecrementButton();
        EXPECT_EQ (up.isEnabled(), c.upEnabled) << c.count;
        EXPECT_EQ (down.isEnabled(), c.downEnabled) << c.count;

        // In each 30 x 10 strip the chevron runs from x 12 to 18 between
        // y 4 and 6: its tip at (15, 6) pointing down, at (15, 4) pointing up.
        const auto upImage = widgettest::render (up);
        const auto downImage = widgettest::render (down);
        widgettest::saveEnlargedSnapshot (stepper, "stepper-" + juce::String (c.count));
        // A pixel row covers the unit below its y, so the tip at y 6 is looked up in row 5 and the
        // tip at y 4 in row 4. Each arm is probed in the other of these two rows, near its outer
        // end.
        const auto check = [&] (const juce::Image& image, bool enabled, int tipY, int armY, const char* which) {
            const auto tip = image.getPixelAt (15, tipY);
            EXPECT_EQ (isLit (tip), enabled) << which << " " << c.count;
            EXPECT_EQ (isFaint (tip), ! enabled) << which << " " << c.count;
            EXPECT_GT (image.getPixelAt (12, armY).getAlpha(), 0) << which;
            EXPECT_GT (image.getPixelAt (17, armY).getAlpha(), 0) << which;
            // Between the arms the alpha must stay below a quarter of the tip's: with a tip of
            // 120, below 30. A filled triangle would fail.
            EXPECT_LT (image.getPixelAt (15, armY).getAlpha() * 4, tip.getAlpha()) << which << ": the V is open";
            for (const auto x : { 10, 20 })
                for (int y = 0; y < 10; ++y)
                    EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << which << " at " << x << ", " << y;
        };
        check (downImage, c.downEnabled, 5, 4, "down");
        check (upImage, c.upEnabled, 4, 5, "up");
    }
}

TEST_F (Stepper, EachChevronClickIsOneGestureWithOneSnappedValue)
{
    setCountFromHost (2.0f);
    SegmentSlider stepper (model, globalBandCountId);
    stepper.setSize (30, 30);
    // Attached after the count is set, so the log holds nothing but what the stepper causes.
    widgettest::RecordingListener host (parameter (globalBandCountId));

    struct Step
    {
        bool up;
        float expected;
    };
    const Step steps[] { { true, 3.0f }, { true, 4.0f }, { false, 3.0f }, { true, 4.0f }, { true, 5.0f } };
    size_t events = 0;
    for (const auto& step : steps)
    {
        click (step.up ? stepper.getIncrementButton() : stepper.getDecrementButton());
        EXPECT_FLOAT_EQ (count(), step.expected);
        // Has to be an ASSERT: the lines below index the three new events, which would be out of
        // bounds if one were missing.
        ASSERT_EQ (host.events.size(), events + 3);
        EXPECT_EQ (host.events[events].kind, HostEvent::Kind::begin);
        EXPECT_EQ (host.events[events + 1].kind, HostEvent::Kind::value);
        EXPECT_EQ (host.events[events + 2].kind, HostEvent::Kind::end);
        events = host.events.size();
        // Brings the new count back to the model. After the last step this is what turns the up
        // chevron off at 5.
        model.pollParameters();
    }

    // At 5 bands the up chevron is disabled: a click does nothing.
    EXPECT_FALSE (stepper.getIncrementButton().isEnabled());
    click (stepper.getIncrementButton());
    EXPECT_EQ (host.events.size(), events);

    // A count off the grid (written by a host) snaps to the nearest band.
    setCountFromHost (2.4f);
    // 2.4 counts as 2, and one step down from there gives 1, not 1.4.
    click (stepper.getDecrementButton());
    EXPECT_FLOAT_EQ (count(), 1.0f);
}

TEST_F (Stepper, WheelStepsAtMostOncePer100MillisecondsAndTakesAClockThatStepsBack)
{
    setCountFromHost (3.0f);
    SegmentSlider stepper (model, globalBandCountId);
    widgettest::PointerWindow window (stepper, { 0, 0, 30, 30 });
    widgettest::RecordingListener host (parameter (globalBandCountId));
    const juce::Point<float> middle { 15.0f, 15.0f };
    window.moveTo (middle);

    // A notch the stepper takes is a gesture of its own. A step beyond the
    // end is one too, with the end value again.
    struct Notch
    {
        const char* what;
        // Milliseconds since the previous notch in the table, whether that one was taken or
        // dropped; a negative value sets the clock back.
        juce::int64 after;
        float deltaX, deltaY;
        float expected;
        bool gesture; // the host sees a begin and an end
        bool value; // the host sees a value inside them
    };
    // The third notch comes 50 ms after a dropped one but 100 ms after the last one taken, so a
    // dropped notch must not restart the wait. After the jump back the elapsed time is negative,
    // yet the notch counts, and the wait then runs from the new, earlier time: 10 ms later is too
    // soon.
    const Notch notches[] {
        { "up", 1000, 0.0f, 0.5f, 4.0f, true, true },
        { "50 ms later: dropped", 50, 0.0f, 0.5f, 4.0f, false, false },
        { "100 ms after the last step", 50, 0.0f, 0.5f, 5.0f, true, true },
        { "beyond the end: the end again", 100, 0.0f, 0.5f, 5.0f, true, true },
        { "down", 100, 0.0f, -0.5f, 4.0f, true, true },
        { "horizontal only: down", 100, 0.5f, 0.0f, 3.0f, true, true },
        { "the clock stepped back", -5000, 0.0f, 0.5f, 4.0f, true, true },
        { "just after that", 10, 0.0f, 0.5f, 4.0f, false, false },
    };
    int expectedGestures = 0, expectedValues = 0;
    for (const auto& notch : notches)
    {
        window.wheelAfter (notch.after, middle, notch.deltaX, notch.deltaY);
        EXPECT_FLOAT_EQ (count(), notch.expected) << notch.what;
        // Running totals, compared after each notch, so a missing or extra event shows up at the
        // notch that caused it.
        expectedGestures += notch.gesture ? 1 : 0;
        expectedValues += notch.value ? 1 : 0;
        EXPECT_EQ (host.count (HostEvent::Kind::begin), expectedGestures) << notch.what;
        EXPECT_EQ (host.count (HostEvent::Kind::end), expectedGestures) << notch.what;
        EXPECT_EQ (host.count (HostEvent::Kind::value), expectedValues) << notch.what;
    }
    EXPECT_TRUE (host.valuesInsideClosedGestures());

    // Over a chevron the wheel works the same.
    window.moveTo ({ 15.0f, 3.0f });
    window.wheelAfter (1000, { 15.0f, 3.0f }, 0.0f, -0.5f);
    EXPECT_FLOAT_EQ (count(), 3.0f);
}

TEST_F (Stepper, PointerEnteringAnyPartWritesHelpText5)
{
    SegmentSlider stepper (model, globalBandCountId);
    widgettest::PointerWindow window (stepper, { 0, 0, 30, 30 });

    // The middle, both chevron strips, and the left edge between the strips.
    for (const auto point : { juce::Point<float> (15, 15), { 15, 3 }, { 15, 27 }, { 2, 15 } })
    {
        // Clears the 5 left by the previous point, and leaving the window makes the next move a
        // fresh entry; otherwise a stale value could pass.
        model.setProperty (helpTextPropertyId, 0);
        window.leave();
        window.moveTo (point);
        EXPECT_EQ ((int) model.getProperty (helpTextPropertyId), 5) << point.toString();
    }
}
} // namespace
