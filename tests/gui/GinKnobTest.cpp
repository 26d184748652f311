/*
 * Drives a gin::Knob with simulated pointer and wheel input and checks what a listener on its
 * parameter hears: gesture begin, values, gesture end. The fixture supplies a processor with real
 * parameters, a PointerWindow delivers the input to the knob, and a RecordingListener keeps the
 * events in order. Changes from the other direction go through setFromHost, which sets the
 * parameter and then pumps notifications until the knob can react. Where a test needs a starting
 * value, it is set before the listener is attached, so the record holds the knob's own events.
 */
#include "WidgetTestSupport.h"

#include "core/BrisalAudioProcessor.h"
#include "gui/toolkit/GinKnob.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using widgettest::HostEvent;

class GinKnobTest : public ::testing::Test
{
protected:
    gin::Parameter& parameter (const char* id)
    {
        // The lookup result is dereferenced directly, so the id must name a parameter that the
        // processor has.
        return *processor.parameterManager.getParameter (juce::Identifier (id));
    }

    /** Moves a parameter as the host would, then lets its listeners hear it
        as the editor's timer does. */
    void setFromHost (gin::Parameter& p, float plain)
    {
        p.setPlainValue (plain);
        processor.dispatchParameterNotifications();
        widgettest::flushMessages();
    }

    // Members are built top down and destroyed bottom up, so JUCE is running before the processor
    // exists and until after it is gone.
    juce::ScopedJuceInitialiser_GUI gui;
    BrisalAudioProcessor processor;
};

TEST_F (GinKnobTest, DragSendsValuesInsideOneGesture)
{
    auto& mix = parameter ("global_mix");
    gin::Knob knob (&mix);
    widgettest::PointerWindow window (knob, { 0, 0, 40, 40 });
    widgettest::RecordingListener host (mix);
    const float before = mix.getValue();

    window.press ({ 20, 20 });
    window.dragTo ({ 20, 30 });
    window.dragTo ({ 20, 40 });
    EXPECT_TRUE (knob.isGestureOpen());
    window.release ({ 20, 40 });

    EXPECT_LT (mix.getValue(), before);
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 1);
    EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
    // One value per dragTo; press and release at an unchanged position add none.
    EXPECT_EQ (host.count (HostEvent::Kind::value), 2);
    EXPECT_TRUE (host.valuesInsideClosedGestures());
    // The record is begin, value, value, end, so index 2 is the last value sent.
    EXPECT_FLOAT_EQ (host.events[2].value, mix.getValue());
    EXPECT_FALSE (knob.isGestureOpen());
}

TEST_F (GinKnobTest, ClickWithoutMovementTellsTheHostNothing)
{
    auto& mix = parameter ("global_mix");
    gin::Knob knob (&mix);
    widgettest::PointerWindow window (knob, { 0, 0, 40, 40 });
    widgettest::RecordingListener host (mix);

    window.click ({ 20, 20 });

    EXPECT_TRUE (host.events.empty());
    EXPECT_FALSE (knob.isGestureOpen());
}

TEST_F (GinKnobTest, DoubleClickReturnsToTheDefaultInOneGesture)
{
    auto& mix = parameter ("global_mix");
    setFromHost (mix, 0.25f);
    gin::Knob knob (&mix);
    widgettest::PointerWindow window (knob, { 0, 0, 40, 40 });
    widgettest::RecordingListener host (mix);

    window.doubleClick ({ 20, 20 });

    EXPECT_FLOAT_EQ (mix.getPlainValue(), mix.getPlainDefaultValue());
    // An assertion that stops the test, because the lines below index into the record.
    ASSERT_EQ (host.events.size(), 3u);
    EXPECT_EQ (host.events[0].kind, HostEvent::Kind::begin);
    EXPECT_EQ (host.events[1].kind, HostEvent::Kind::value);
    EXPECT_FLOAT_EQ (host.events[1].value, mix.getDefaultValue());
    EXPECT_EQ (host.events[2].kind, HostEvent::Kind::end);
}

TEST_F (GinKnobTest, EachWheelNotchIsAGestureOfItsOwn)
{
    auto& mix = parameter ("global_mix");
    gin::Knob knob (&mix);
    widgettest::PointerWindow window (knob, { 0, 0, 40, 40 });
    widgettest::RecordingListener host (mix);

    window.wheel ({ 20, 20 }, -0.5f);
    window.wheel ({ 20, 20 }, -0.5f);

    EXPECT_LT (mix.getValue(), 1.0f);
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 2);
    EXPECT_EQ (host.count (HostEvent::Kind::value), 2);
    EXPECT_TRUE (host.valuesInsideClosedGestures());
}

TEST_F (GinKnobTest, DiscreteParameterTakesSnappedValues)
{
    auto& count = parameter ("global_band_count");
    setFromHost (count, 1.0f);
    gin::Knob knob (&count);
    // Starting from 1, the drag of 20 pixels out of 40 crosses several steps, so both snapping and
    // repeated values are exercised.
    knob.getSlider().setMouseDragSensitivity (40); // 20 pixels sweep half the range
    widgettest::PointerWindow window (knob, { 0, 0, 40, 40 });
    widgettest::RecordingListener host (count);

    window.press ({ 20, 20 });
    for (int y = 19; y >= 0; --y)
        window.dragTo ({ 20, (float) y });
    window.release ({ 20, 0 });

    EXPECT_GT (count.getPlainValue(), 1.0f);
    EXPECT_FLOAT_EQ (count.getPlainValue(), std::round (count.getPlainValue()));
    for (const auto& e : host.events)
    {
        if (e.kind == HostEvent::Kind::value)
        {
            // Host values are normalised, and the steps lie 0.25 apart: 0.25 * 4 = 1 is whole,
            // while an unsnapped 0.3 * 4 = 1.2 would fail.
            EXPECT_FLOAT_EQ (e.value * 4.0f, std::round (e.value * 4.0f)) << "not a band count: " << e.value;
        }
    }
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 1);
    EXPECT_TRUE (host.valuesInsideClosedGestures());
    // After the drag the slider shows the snapped value, not where the pointer left it.
    EXPECT_DOUBLE_EQ (knob.getSlider().getValue(), (double) count.getValue());
}

TEST_F (GinKnobTest, FollowsTheParameterExceptWhileDragged)
{
    auto& mix = parameter ("global_mix");
    gin::Knob knob (&mix);
    widgettest::PointerWindow window (knob, { 0, 0, 40, 40 });

    setFromHost (mix, 0.5f);
    EXPECT_DOUBLE_EQ (knob.getSlider().getValue(), 0.5);

    window.press ({ 20, 20 });
    window.dragTo ({ 20, 30 });
    const double underPointer = knob.getSlider().getValue();
    // This change arrives while the gesture is open, so the slider has to keep the pointer's value
    // instead of jumping to 0.9.
    setFromHost (mix, 0.9f);
    EXPECT_DOUBLE_EQ (knob.getSlider().getValue(), underPointer);
    window.release ({ 20, 30 });
}

TEST_F (GinKnobTest, DestroyingTheKnobDuringADragEndsTheGesture)
{
    auto& mix = parameter ("global_mix");
    // Declared outside the inner block so that it outlives the knob and hears the end sent during
    // destruction.
    widgettest::RecordingListener host (mix);
    {
        auto knob = std::make_unique<gin::Knob> (&mix);
        widgettest::PointerWindow window (*knob, { 0, 0, 40, 40 });
        window.press ({ 20, 20 });
        window.dragTo ({ 20, 30 });
        ASSERT_TRUE (knob->isGestureOpen());
        knob.reset();
        EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
        // The button comes up after its knob is gone; the counts below show that this adds no
        // second end.
        window.release ({ 20, 30 });
    }

    EXPECT_EQ (host.count (HostEvent::Kind::begin), 1);
    EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
    EXPECT_TRUE (host.valuesInsideClosedGestures());

    // The parameter's gesture count is back at zero: the next action is a new gesture.
    mix.beginUserAction();
    mix.endUserAction();
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 2);
}
} // namespace
