/*
 * Drives a FrequencySlider with hand-made ticks and pointer events and checks what it shows, what
 * its inner slider holds and what the host hears. Two paths meet in the knob: pointer input goes
 * through the inner slider to the band's high-frequency parameter, while the shown position
 * follows the keeper's copy of that frequency in the data model. The tests advance both by hand,
 * with editorTick() to bring parameter changes into the copies and settle() to let the knob's
 * animation reach its target.
 */
#include "GuiTestSupport.h"
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "core/Params.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/FrequencySlider.h"
#include "gui/toolkit/GuiBandParamMaintainer.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

#include <cmath>
#include <limits>
#include <memory>

namespace
{
using widgettest::HostEvent;

struct FrequencyKnob : guitest::ProcessorFixture
{
    static void settle (FrequencySlider& knob)
    {
        // The limit of 10 ticks keeps a knob that never arrives from hanging the test; the
        // caller's isAnimating() check then fails instead.
        for (int i = 0; i < 10 && knob.isAnimating(); ++i)
            guitest::tick (knob);
    }

    /** What the editor's tick does for this knob: its keeper writes the
        corrected copies, then the parameters are mirrored. */
    void editorTick()
    {
        processor.bandParamMaintainer.update(); // as the audio thread's next block would
        keeper.update();
        model.pollParameters();
    }

    // Declared before the keeper because members are built in declaration order and the keeper's
    // constructor takes the model.
    BrDataModel model { processor.parameterManager };
    GuiBandParamMaintainer keeper { processor.parameterManager, model };
};

TEST_F (FrequencyKnob, PositionOfAFrequencyIsFiniteAndRisesWithTheFrequency)
{
    // Ascending inputs, NaN first (it reads as 20 Hz): the positions never
    // fall, never leave 0..1 and are never NaN, including below 20 Hz where
    // the logarithm alone would give NaN or a value above 0.
    const float inOrder[] = { std::numeric_limits<float>::quiet_NaN(),
                              -std::numeric_limits<float>::infinity(),
                              -5.0f,
                              0.0f,
                              19.9f,
                              20.0f,
                              20.5f,
                              21.0f,
                              100.0f,
                              1000.0f,
                              20000.0f,
                              30000.0f,
                              std::numeric_limits<float>::infinity() };
    // Starting at 0 makes the first EXPECT_GE the lower bound as well, so only the upper bound
    // needs a check of its own.
    float previous = 0.0f;
    for (const float hertz : inOrder)
    {
        const float position = FrequencySlider::displayPositionOf (hertz);
        EXPECT_TRUE (std::isfinite (position)) << hertz;
        EXPECT_GE (position, previous) << hertz;
        EXPECT_LE (position, 1.0f) << hertz;
        previous = position;
    }
    // As the positions never fall and start at 0 or above, exactly 0 at 20 Hz means the five
    // inputs before it gave 0 too. In the same way, 1 at 20000 Hz pins 30000 and infinity to 1.
    EXPECT_EQ (FrequencySlider::displayPositionOf (20.0f), 0.0f) << "exactly 0, no logarithm taken";
    EXPECT_EQ (FrequencySlider::displayPositionOf (20000.0f), 1.0f);
    EXPECT_FLOAT_EQ (FrequencySlider::displayPositionOf (1000.0f), Params::frequencyConvertTo0To1 (1000.0f));
}

TEST_F (FrequencyKnob, FollowsTheKeepersCopyAndStaysFiniteForAnyCopy)
{
    setPlain (getBandParamIds (1).highFrequency, 1000.0f);
    FrequencySlider knob (model, 1);
    // No tick has run since the knob was built, so its constructor alone must have fetched the
    // value.
    EXPECT_FLOAT_EQ (knob.getDisplayValue(), parameter (getBandParamIds (1).highFrequency).getValue());
    EXPECT_DOUBLE_EQ (knob.getSlider().getValue(), 1000.0);
    EXPECT_TRUE (knob.getSlider().getName().isEmpty()) << "the owner names it";
    EXPECT_EQ (knob.getHelpTextId(), 0);
    EXPECT_EQ (knob.getSlider().getAlpha(), 0.0f);

    // One copy written by hand, with the normalised position the knob must show and the hertz its
    // inner slider must hold. A copy of 25000 is clamped to 20000, which gives position 1.
    struct Case
    {
        double copy;
        float position;
        double inputHertz;
    };
    const Case cases[] = {
        { 440.0, Params::frequencyConvertTo0To1 (440.0f), 440.0 },
        { 20.0, 0.0f, 20.0 },
        { 10.0, 0.0f, 20.0 }, // below the range: clamped before the logarithm
        { std::nan (""), 0.0f, 20.0 },
        { 25000.0, 1.0f, 20000.0 },
    };
    for (const auto& c : cases)
    {
        // Only the copy changes and the parameter stays at 1000 Hz, so a knob that read the
        // parameter would fail here.
        model.setProperty (getGuiHighFrequencyId (1), c.copy);
        settle (knob);
        EXPECT_FALSE (knob.isAnimating()) << c.copy << ": a knob that cannot arrive would animate for ever";
        EXPECT_FLOAT_EQ (knob.getDisplayValue(), c.position) << c.copy;
        EXPECT_DOUBLE_EQ (knob.getSlider().getValue(), c.inputHertz) << c.copy;
    }

    // Another band's copy is not this knob's business.
    model.setProperty (getGuiHighFrequencyId (2), 5000.0);
    // The last case left the knob resting at position 1, so taking band 2's 5000 Hz would give it
    // a new target and start an animation.
    EXPECT_FALSE (knob.isAnimating());
}

TEST_F (FrequencyKnob, ADragIsOneGestureAndTheKnobShowsTheKeepersCorrection)
{
    // Bands 0 and 1 of three at 1000 and 5000 Hz; dragging band 1 to the
    // bottom asks for 20 Hz, which the keeper lifts to band 1's lowest, 220.
    setPlain (globalBandCountId, 3.0f);
    setPlain (getBandParamIds (0).highFrequency, 1000.0f);
    setPlain (getBandParamIds (1).highFrequency, 5000.0f);
    setPlain (getBandParamIds (2).highFrequency, 10000.0f);
    editorTick();

    auto& crossover = parameter (getBandParamIds (1).highFrequency);
    FrequencySlider knob (model, 1);
    widgettest::PointerWindow window (knob, { 0, 0, 80, 95 });
    settle (knob);
    // Attached after the setup, so the counts below cover the drag alone.
    widgettest::RecordingListener host (crossover);

    window.press ({ 40, 40 });
    EXPECT_TRUE (knob.isDragging());
    // The knob is only 95 units high, so these moves leave it; the drag must go on outside its
    // bounds. The tick after each move lets the keepers correct the value while the gesture is
    // still open.
    for (const float y : { 100.0f, 200.0f, 400.0f })
    {
        window.dragTo ({ 40, y });
        editorTick();
    }
    EXPECT_NEAR (crossover.getPlainValue(), 220.0f, 0.05f) << "the processor's keeper corrected the bottom";
    EXPECT_DOUBLE_EQ ((double) model.getProperty (getGuiHighFrequencyId (1)), 220.0);

    settle (knob);
    EXPECT_FLOAT_EQ (knob.getDisplayValue(), FrequencySlider::displayPositionOf (220.0f))
        << "the knob shows the corrected frequency while the pointer still drags";
    EXPECT_DOUBLE_EQ (knob.getSlider().getValue(), 20.0) << "the input under the pointer is not moved";

    window.release ({ 40, 400 });

    EXPECT_FALSE (knob.isDragging());
    // Without this jump the next drag would start from the 20 Hz left in the input, not from the
    // 220 Hz on show.
    EXPECT_NEAR (knob.getSlider().getValue(), 220.0, 0.05) << "at the drag's end the input jumps to the parameter";
    // Three moves and the corrections between them still share a single begin and end.
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 1);
    EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
    EXPECT_GE (host.count (HostEvent::Kind::value), 1);
    EXPECT_TRUE (host.valuesInsideClosedGestures());
    EXPECT_NEAR (knob.getNormalisedValue(), crossover.getValue(), 1.0e-4f);
}

TEST_F (FrequencyKnob, AClickIsOneGestureThatKeepsTheValueAndTheWheelOneGesturePerStep)
{
    setPlain (globalBandCountId, 2.0f);
    setPlain (getBandParamIds (0).highFrequency, 1000.0f);
    editorTick();
    auto& crossover = parameter (getBandParamIds (0).highFrequency);
    FrequencySlider knob (model, 0);
    widgettest::PointerWindow window (knob, { 0, 0, 80, 95 });
    widgettest::RecordingListener host (crossover);

    // The press starts a drag that moves nothing: the host may hear the
    // unchanged value, but only inside the click's one gesture.
    const float before = crossover.getValue();
    window.click ({ 40, 40 });
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 1);
    EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
    EXPECT_TRUE (host.valuesInsideClosedGestures());
    for (const auto& e : host.events)
    {
        if (e.kind == HostEvent::Kind::value)
        {
            EXPECT_NEAR (e.value, before, 1.0e-6f);
        }
    }
    EXPECT_NEAR (crossover.getPlainValue(), 1000.0f, 0.01f);

    // Drops the click's events so that the wheel step is counted from zero.
    host.events.clear();
    window.wheel ({ 40, 40 }, 0.5f);
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 1);
    EXPECT_EQ (host.count (HostEvent::Kind::value), 1);
    EXPECT_TRUE (host.valuesInsideClosedGestures());
    EXPECT_GT (crossover.getPlainValue(), 1000.0f);
}

TEST_F (FrequencyKnob, DestroyingTheKnobDuringADragEndsTheGesture)
{
    auto& crossover = parameter (getBandParamIds (0).highFrequency);
    widgettest::RecordingListener host (crossover);
    auto knob = std::make_unique<FrequencySlider> (model, 0);
    widgettest::PointerWindow window (*knob, { 0, 0, 80, 95 });

    window.press ({ 40, 40 });
    window.dragTo ({ 40, 10 });
    // The gesture must be open and not yet ended here, or the end counted after the reset would
    // prove nothing about the destructor.
    ASSERT_EQ (host.count (HostEvent::Kind::begin), 1);
    ASSERT_EQ (host.count (HostEvent::Kind::end), 0);
    knob.reset();

    EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
    EXPECT_TRUE (host.valuesInsideClosedGestures());
    // The button comes up after the knob is gone, which must not send a second end.
    window.release ({ 40, 10 });
    EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
}

TEST_F (FrequencyKnob, PointerEnteringWritesTheHelpTextIdEvenWhenZero)
{
    for (const int id : { 0, 11 })
    {
        FrequencySlider knob (model, 2);
        // Id 0 is left to the knob's default, so that pass also covers an owner that never sets an
        // id.
        if (id != 0)
            knob.setHelpTextId (id);
        widgettest::PointerWindow window (knob, { 0, 0, 80, 95 });
        // A property that was never written would read as 0 too; starting from 99 shows that the
        // knob really wrote its 0.
        model.setProperty (helpTextPropertyId, 99);
        window.moveTo ({ 40, 40 });
        EXPECT_EQ ((int) model.getProperty (helpTextPropertyId), id);
    }
}

TEST_F (FrequencyKnob, DrawsLikeASectionKnobWithItsLabelAndGreyWhenDisabled)
{
    setPlain (getBandParamIds (0).highFrequency, 20000.0f);
    // No keeper runs in this test, so the copy that the knob draws from is written by hand.
    model.setProperty (getGuiHighFrequencyId (0), 20000.0);
    juce::Component parent;
    parent.setBounds (0, 0, 100, 115);
    FrequencySlider knob (model, 0);
    knob.getSlider().setName ("High Cut");
    parent.addAndMakeVisible (knob);
    knob.setBounds (parent.getLocalBounds());
    settle (knob);
    widgettest::saveEnlargedSnapshot (knob, "frequency-knob");

    // Full scale: the value arc passes left of the centre (radius 46.5 around
    // (50, 55)) in the accent colour; disabled, in grey.
    const auto accentAt = widgettest::render (knob).getPixelAt (4, 55);
    // The arc's leftmost point is at x = 50 - 46.5 = 3.5, so pixel (4, 55) lies on it. The alpha
    // check shows that something was drawn there, as the hue of an empty pixel means nothing.
    EXPECT_GT (accentAt.getAlpha(), 200);
    // Hue runs from 0 to 1, so 0.05 allows 18 degrees; comparing hue alone leaves room for
    // blending at the arc's edge.
    EXPECT_LT (std::abs (accentAt.getHue() - getBandColour (0).getHue()), 0.05f) << accentAt.toDisplayString (true);
    // Disabling the parent disables the knob through it, as a switched-off section would. No tick
    // follows, so the grey must show at the very next paint.
    parent.setEnabled (false);
    const auto greyAt = widgettest::render (knob).getPixelAt (4, 55);
    EXPECT_LT (greyAt.getSaturation(), 0.05f) << greyAt.toDisplayString (true);
}
} // namespace
