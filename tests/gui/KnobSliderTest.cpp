/*
 * Tests the editor's sliders from both ends: how they follow the data model and draw themselves,
 * and how pointer input reaches the parameter. A host change travels from parameter to model by
 * pollParameters(), which also updates the tooltip, and then to the slider's displayed value over
 * several timer ticks. Pointer input goes straight to the parameter, and the look catches up after
 * the next poll. Tests therefore poll and tick by hand, in that order, before they read a display
 * value or probe pixels of a rendered image.
 */
#include "GuiTestSupport.h"
#include "WidgetTestSupport.h"

#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/KnobSliders.h"
#include "gui/toolkit/Theme.h"
#include "gui/toolkit/ValueFormatters.h"

#include <cmath>
#include <memory>

namespace
{
using widgettest::HostEvent;

struct KnobSliders : guitest::ProcessorFixture
{
    juce::String tooltip() const { return model.getProperty (tooltipId).toString(); }

    /** Sets a parameter as the host would and lets the data model mirror it. */
    void setFromHost (const juce::Identifier& id, float plain)
    {
        setPlain (id, plain);
        // Without this poll the sliders and the tooltip would keep showing the old value, since
        // setPlain reaches the parameter alone.
        model.pollParameters();
    }

    // Ticks until the animation ends. A full sweep takes five ticks, so ten are enough, and the
    // limit keeps a slider that stays animated from hanging the test.
    static void settle (SliderBase& slider)
    {
        for (int i = 0; i < 10 && slider.isAnimating(); ++i)
            guitest::tick (slider);
    }

    // Built after the base fixture's processor and destroyed before it, so the parameter manager
    // it refers to stays valid throughout.
    BrDataModel model { processor.parameterManager };
};

TEST_F (KnobSliders, FollowTheHostOnlyThroughTheDataModelInFiveTicks)
{
    setFromHost (globalMixId, 0.0f);
    GlobalMixSlider slider (model, globalMixId);
    EXPECT_EQ (slider.getName(), "global_mix");
    EXPECT_TRUE (tooltip().isEmpty()) << "construction writes no tooltip";
    guitest::tick (slider);
    EXPECT_FALSE (slider.isAnimating()) << "the start transition finishes on the first tick";

    setPlain (globalMixId, 1.0f);
    // The parameter has changed but the model has not been polled, so the slider has nothing to
    // animate towards yet.
    EXPECT_FALSE (slider.isAnimating());
    model.pollParameters();
    EXPECT_EQ (tooltip(), "global_mix: 1.00");

    // The distance from 0 to 1 is covered in equal steps of 1/5; the fifth step is checked apart
    // because it must land on the target and stop the animation.
    for (const float expected : { 0.2f, 0.4f, 0.6f, 0.8f })
    {
        guitest::tick (slider);
        EXPECT_NEAR (slider.getDisplayValue(), expected, 1.0e-6f);
        EXPECT_TRUE (slider.isAnimating());
    }
    guitest::tick (slider);
    EXPECT_FLOAT_EQ (slider.getDisplayValue(), 1.0f);
    EXPECT_FALSE (slider.isAnimating()) << "a full sweep takes five ticks";
}

TEST_F (KnobSliders, TooltipIsTheIdentifierAndTheFormattedPlainValue)
{
    struct Case
    {
        const char* id;
        SliderBase::ValueToText format; // empty: the default
        float plain;
        const char* tooltip;
    };
    // The text is derived from the plain value: 0.5 * 15 gives 7.50ms and 1.5 * 2 gives 3Hz. A pan
    // of 0.75 is halfway from the middle to the right, so the left side falls to 50%.
    const Case cases[] = {
        { "band_1_mid_side_pan", formatLeftRightPercent, 0.75f, "band_1_mid_side_pan: (L) 50% / (R) 100%" },
        { "global_mix", formatPercentTwoDecimals, 0.5f, "global_mix: 50.00%" },
        { "band_0_mix", {}, 0.5f, "band_0_mix: 0.50" },
        { "band_2_haas_length", formatMillisecondsX15, 0.5f, "band_2_haas_length: 7.50ms" },
        { "band_3_chorus_frequency", formatHertzX2, 1.5f, "band_3_chorus_frequency: 3Hz" },
        { "band_4_chorus_feedback", formatPercentInt, 0.5f, "band_4_chorus_feedback: 50%" },
        { "band_0_mid_side_balance", formatSeparatedMerged, 0.25f, "band_0_mid_side_balance: 50% merged" },
    };

    for (const auto& c : cases)
    {
        Slider slider (model, juce::Identifier (c.id));
        if (c.format)
            slider.setValueToTextFunction (c.format);
        // The slider must exist before the value changes, because the tooltip is written in
        // response to a change and not on construction.
        setFromHost (c.id, c.plain);
        EXPECT_EQ (tooltip(), c.tooltip);
    }

    // A replacement formatter serves every later tooltip.
    Slider mix (model, "band_0_chorus_mix");
    setFromHost ("band_0_chorus_mix", 0.25f);
    EXPECT_EQ (tooltip(), "band_0_chorus_mix: 0.25");
    mix.setValueToTextFunction (formatPercentTwoDecimals);
    setFromHost ("band_0_chorus_mix", 0.75f);
    EXPECT_EQ (tooltip(), "band_0_chorus_mix: 75.00%");
    mix.setValueToTextFunction ({});
    setFromHost ("band_0_chorus_mix", 0.5f);
    EXPECT_EQ (tooltip(), "band_0_chorus_mix: 0.50") << "an empty formatter restores the default";
}

TEST_F (KnobSliders, PointerOverTheKnobWritesTheHelpTextIdUnlessItIsZero)
{
    struct Case
    {
        int helpTextId;
        int expected;
    };
    for (const auto& c : { Case { 13, 13 }, Case { 1, 1 }, Case { 0, 99 } })
    {
        SmallSlider slider (model, "band_0_mid_side_mix");
        // Id 1 is left unset on purpose: that case checks that a new slider reports 1 by itself.
        if (c.helpTextId != 1)
            slider.setHelpTextId (c.helpTextId);
        widgettest::PointerWindow window (slider, { 0, 0, 40, 40 });
        // 99 is a marker that none of the sliders use, so finding it afterwards shows that id 0
        // wrote nothing.
        model.setProperty (helpTextPropertyId, 99);

        window.moveTo ({ 20, 20 });

        EXPECT_EQ ((int) model.getProperty (helpTextPropertyId), c.expected) << "help id " << c.helpTextId;
    }
}

TEST_F (KnobSliders, DragMovesTheParameterInOneGestureAndTheLookWaitsForTheModel)
{
    const juce::Identifier pan ("band_0_mid_side_pan");
    Slider slider (model, pan);
    widgettest::PointerWindow window (slider, { 0, 0, 100, 115 });
    // Finishes the start transition, so that the display value compared after the drag is a
    // resting one.
    settle (slider);
    widgettest::RecordingListener host (parameter (pan));

    window.press ({ 50, 50 });
    window.dragTo ({ 50, 25 });
    window.dragTo ({ 50, 0 });
    window.release ({ 50, 0 });

    // Moving up 50 pixels adds 0.2 to the starting 0.5, which corresponds to 250 pixels for the
    // whole range.
    EXPECT_NEAR (parameter (pan).getPlainValue(), 0.7f, 0.01f);
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 1);
    EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
    EXPECT_GE (host.count (HostEvent::Kind::value), 1);
    EXPECT_TRUE (host.valuesInsideClosedGestures());

    // The parameter is already near 0.7, but the look stays at 0.5 until the model is polled.
    EXPECT_FLOAT_EQ (slider.getDisplayValue(), 0.5f);
    model.pollParameters();
    settle (slider);
    EXPECT_FLOAT_EQ (slider.getDisplayValue(), parameter (pan).getValue());
}

TEST_F (KnobSliders, BandMixBarTakesThePointerPositionAlongTheBar)
{
    const juce::Identifier mix ("band_0_mix");
    BandMixSlider bar (model, mix);
    widgettest::PointerWindow window (bar, { 0, 0, 100, 20 });
    widgettest::RecordingListener host (parameter (mix));

    window.click ({ 25, 10 });

    // x = 25 on a bar 100 wide gives about 0.25. Unlike a knob, the bar takes a value from a click
    // without movement.
    EXPECT_NEAR (parameter (mix).getPlainValue(), 0.25f, 0.02f);
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 1);
    EXPECT_EQ (host.count (HostEvent::Kind::value), 1);
    EXPECT_TRUE (host.valuesInsideClosedGestures());
}

TEST_F (KnobSliders, DestroyingAKnobDuringADragEndsTheGesture)
{
    const juce::Identifier mix ("band_1_chorus_mix");
    widgettest::RecordingListener host (parameter (mix));
    auto slider = std::make_unique<SmallSlider> (model, mix);
    widgettest::PointerWindow window (*slider, { 0, 0, 40, 40 });

    window.press ({ 20, 20 });
    window.dragTo ({ 20, 30 });
    // Confirms that a gesture is open before the slider is destroyed; otherwise the end count
    // below would prove nothing.
    ASSERT_EQ (host.count (HostEvent::Kind::begin), 1);
    slider.reset();

    EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
    EXPECT_TRUE (host.valuesInsideClosedGestures());
    // The late release reaches a window whose slider is gone and must not produce a second end.
    window.release ({ 20, 30 });
    EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
}

/** Closeness of two colours channel by channel, ignoring alpha. */
bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    // The channels are 8 bit unsigned values that promote to int, so a difference can go negative
    // before std::abs.
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Darkens a colour by a factor from 0 to 1; a larger one could overflow the 8 bit channels.
// Fractions are cut off, and the result is opaque whatever the alpha of c, which suits near()
// because it ignores alpha.
juce::Colour scaled (juce::Colour c, float factor)
{
    return juce::Colour ((juce::uint8) (c.getRed() * factor), (juce::uint8) (c.getGreen() * factor),
                         (juce::uint8) (c.getBlue() * factor));
}

TEST_F (KnobSliders, SectionKnobDrawsItsValueArcTrackAndEndDotAtTheValuesAngle)
{
    // At 100 x 115 the knob is the square (0, 5, 100, 100): centre (50, 55),
    // ring radius 46.5, 7 wide. The end dot (radius 7) reaches beyond the
    // ring's outer edge at radius 50, so a probe at radius 52 finds it only at
    // the value's angle. A wider widget keeps the knob square and centred.
    struct Case
    {
        float plain;
        int width;
    };
    const juce::Identifier pan ("band_0_mid_side_pan");
    // Start, middle and end of the sweep: -135, 0 and +135 degrees, measured clockwise from the
    // top.
    const float angles[] = { -2.3561945f, 0.0f, 2.3561945f };

    for (const auto& c : { Case { 0.0f, 100 }, Case { 0.5f, 100 }, Case { 1.0f, 100 }, Case { 0.5f, 200 } })
    {
        setFromHost (pan, c.plain);
        Slider slider (model, pan);
        slider.setLabel ("Pan");
        slider.setBounds (0, 0, c.width, 115);
        settle (slider);
        const auto image = widgettest::render (slider);
        widgettest::saveEnlargedSnapshot (slider, "knob-" + juce::String (c.plain) + "-" + juce::String (c.width));

        const float cx = (float) c.width / 2.0f, cy = 55.0f;
        // Maps 0..1 onto the 270 degree sweep: 0.5 * 4.712389 - 2.3561945 = 0, straight up.
        const float valueAngle = c.plain * 4.712389f - 2.3561945f;
        for (const float a : angles)
        {
            // Sine gives x and negated cosine gives y, since angles run from the top and y grows
            // downwards. For angle 0 at width 100 this probes (50, 3).
            const auto probe = image.getPixelAt ((int) (cx + 52.0f * std::sin (a)), (int) (cy - 52.0f * std::cos (a)));
            // Exact comparison works because the sweep is twice the end angle, so plain values 0,
            // 0.5 and 1 reproduce the three table entries. Another plain value would match none of
            // them, and the dot would go unchecked.
            if (a == valueAngle)
            {
                EXPECT_GT (probe.getAlpha(), 150) << "end dot at value " << c.plain << ", width " << c.width;
            }
            else
            {
                EXPECT_LT (probe.getAlpha(), 40) << "no dot at angle " << a << ", value " << c.plain;
            }
        }

        // Left of the centre (-90 degrees) lies on the value arc for values
        // above 0.17; right of it (+90 degrees) on the track for values below 0.83.
        const auto left = image.getPixelAt ((int) (cx - 46.5f), 55);
        const auto right = image.getPixelAt ((int) (cx + 46.5f), 55);
        const auto accent = getBandColour (0);
        // -90 degrees is reached at (135 - 90) / 270 = 0.17 and +90 at 0.83. The limits 0.2 and
        // 0.8 keep the probes clear of the arc's end.
        if (c.plain > 0.2f)
        {
            EXPECT_TRUE (near (left, scaled (accent, 0.93f), 24))
                << left.toDisplayString (true) << " vs " << accent.toDisplayString (true);
        }
        if (c.plain < 0.8f)
        {
            EXPECT_TRUE (near (right, boxHeaderColour, 8)) << right.toDisplayString (true);
            EXPECT_NEAR (right.getAlpha(), boxHeaderColour.getAlpha(), 8);
        }
    }
}

TEST_F (KnobSliders, DisabledKnobsDrawInGrey)
{
    const juce::Identifier pan ("band_0_mid_side_pan");
    // Declared before the sliders so that they are destroyed first, while their parent still
    // exists.
    juce::Component parent;
    parent.setBounds (0, 0, 100, 115);
    Slider slider (model, pan);
    SmallSlider small (model, "band_0_mid_side_mix");
    parent.addAndMakeVisible (slider);
    parent.addAndMakeVisible (small);
    slider.setBounds (0, 0, 100, 115);
    small.setBounds (0, 0, 40, 40);
    // Disabling the parent is enough, because a JUCE component counts as enabled only if its
    // parents are too.
    parent.setEnabled (false);

    // x = 3 is the ring's centre line on the left: 50 - 46.5, cut to a whole pixel.
    EXPECT_TRUE (near (widgettest::render (slider).getPixelAt (3, 55), scaled (disabledColour, 0.93f), 24));
    // The small knob's arc (radius 15 around (20, 22), 3 wide) at -90 degrees.
    EXPECT_TRUE (near (widgettest::render (small).getPixelAt (5, 22), disabledColour, 8));
}

TEST_F (KnobSliders, SmallKnobDrawsValueThenTrackAndNothingWhenTiny)
{
    setFromHost ("band_0_mid_side_mix", 0.5f);
    SmallSlider small (model, "band_0_mid_side_mix");
    small.setBounds (0, 0, 40, 40);
    settle (small);
    widgettest::saveEnlargedSnapshot (small, "small-knob");

    const auto image = widgettest::render (small);
    EXPECT_TRUE (near (image.getPixelAt (5, 22), getBandColour (0), 8)) << "value arc left of the top";
    EXPECT_TRUE (near (image.getPixelAt (35, 22), trackColour, 8)) << "track right of the top";
    EXPECT_LT (image.getPixelAt (20, 22).getAlpha(), 10) << "nothing inside the arc";

    small.setBounds (0, 0, 10, 10);
    const auto tiny = widgettest::render (small);
    int opaque = 0;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            opaque += tiny.getPixelAt (x, y).getAlpha() > 200 ? 1 : 0;
    EXPECT_LE (opaque, 4) << "arcs of radius 0 leave at most a dot";
}

TEST_F (KnobSliders, GlobalMixPointerTurnsWithTheValue)
{
    // The pointer image is a short light stroke pointing up at mid-range,
    // 7.6 units from the centre; it turns -108 to +108 degrees over the range.
    struct Case
    {
        float plain;
        float angle;
    };
    for (const auto& c : { Case { 1.0f, 1.8849558f }, Case { 0.5f, 0.0f }, Case { 0.0f, -1.8849558f } })
    {
        setFromHost (globalMixId, c.plain);
        GlobalMixSlider slider (model, globalMixId);
        slider.setBounds (0, 0, 30, 30);
        settle (slider);
        widgettest::saveEnlargedSnapshot (slider, "mix-" + juce::String (c.plain));
        const auto image = widgettest::render (slider);

        // The brightest pixel around the point 7.6 units from the centre at
        // angle a (the 1.5-unit stroke covers no pixel fully).
        const auto brightnessAt = [&image] (float a) {
            // For angle 0 the centre pixel is (15, 7), as 15 - 7.6 = 7.4; the loops then search
            // the 3 x 3 pixels around it.
            const int px = (int) std::floor (15.0f + 7.6f * std::sin (a));
            const int py = (int) std::floor (15.0f - 7.6f * std::cos (a));
            float brightest = 0.0f;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    brightest = juce::jmax (brightest, image.getPixelAt (px + dx, py + dy).getBrightness());
            return brightest;
        };
        // Negating the angle mirrors it to the other end of the range, but 0 would mirror onto
        // itself, so mid-range looks straight down instead.
        const float opposite = c.angle == 0.0f ? 3.14159265f : -c.angle;
        EXPECT_GT (brightnessAt (c.angle), 0.7f) << "pointer at value " << c.plain;
        EXPECT_LT (brightnessAt (opposite), 0.5f) << "no pointer opposite, value " << c.plain;
    }
}

TEST_F (KnobSliders, BandMixBarFillsItsShareOfTheInnerWidth)
{
    juce::Component parent;
    // With 5 pixels left free at either side, a width of 110 gives an inner bar of 100, so half
    // the value ends at x = 55.
    parent.setBounds (0, 0, 110, 20);
    setFromHost ("band_0_mix", 0.5f);
    BandMixSlider bar (model, "band_0_mix");
    parent.addAndMakeVisible (bar);
    bar.setBounds (parent.getLocalBounds());
    settle (bar);
    widgettest::saveEnlargedSnapshot (bar, "mix-bar");

    auto image = widgettest::render (bar);
    EXPECT_EQ (image.getPixelAt (0, 10), foregroundColour) << "outline";
    EXPECT_EQ (image.getPixelAt (30, 10), foregroundColour) << "filled half: 5 .. 55";
    EXPECT_EQ (image.getPixelAt (70, 10).getAlpha(), 0) << "beyond the value";

    // No poll or tick follows, so the grey has to come from the enabled state at the time of
    // painting.
    parent.setEnabled (false);
    image = widgettest::render (bar);
    EXPECT_EQ (image.getPixelAt (30, 10), disabledColour);
}
} // namespace
