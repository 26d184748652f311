/*
 * Drives toggle buttons that sit on a data model, which in turn mirrors the processor's
 * parameters. A click goes straight to the parameter as one host gesture, but the look and the
 * tooltip change only after pollParameters has copied the new value into the model. Tests that
 * need a given state therefore set the parameter, poll, and only then build the toggle. Animations
 * are advanced by explicit ticks, so the expected values do not depend on real time.
 */
#include "GuiTestSupport.h"
#include "WidgetTestSupport.h"

#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"
#include "gui/toolkit/ToggleButtons.h"
#include "tests/support/DisplayRequirement.h"

#include <memory>

namespace
{
using widgettest::HostEvent;

struct ToggleButtons : guitest::ProcessorFixture
{
    juce::String tooltip() const { return model.getProperty (tooltipId).toString(); }
    int helpTextId() const { return (int) model.getProperty (helpTextPropertyId); }

    static juce::Button& inputButtonOf (ToggleButtonBase& toggle)
    {
        auto* button = dynamic_cast<juce::Button*> (toggle.getChildComponent (0));
        EXPECT_NE (button, nullptr);
        return *button;
    }

    /** A click on the transparent button, through JUCE's own click path. */
    static void click (ToggleButtonBase& toggle)
    {
        // JUCE posts this click as a message instead of running it at once, so the parameter
        // changes only when the messages are flushed.
        inputButtonOf (toggle).triggerClick();
        widgettest::flushMessages();
    }

    static void settle (ToggleButtonBase& toggle)
    {
        // The limit of ten ticks turns an animation that does not end into a failed expectation
        // instead of a hang.
        for (int i = 0; i < 10 && toggle.isAnimating(); ++i)
            guitest::tick (toggle);
    }

    // Built from the base class's processor, which is constructed before this member and destroyed
    // after it.
    BrDataModel model { processor.parameterManager };
};

TEST_F (ToggleButtons, ShowTheParameterAtOnceAndReportItAsTooltip)
{
    struct Case
    {
        const char* id;
        float plain;
        const char* tooltip;
    };
    const Case cases[] = {
        { "global_enable", 1.0f, "global_enable: true" },
        { "global_enable", 0.0f, "global_enable: false" },
        { "band_2_chorus_enable", 0.0f, "band_2_chorus_enable: false" },
        { "band_2_chorus_enable", 1.0f, "band_2_chorus_enable: true" },
    };

    for (const auto& c : cases)
    {
        setPlain (c.id, c.plain);
        model.pollParameters();
        ToggleButton toggle (model, juce::Identifier (c.id));

        EXPECT_EQ (toggle.getName(), c.id);
        EXPECT_EQ (tooltip(), c.tooltip) << "written at construction";
        EXPECT_FLOAT_EQ (toggle.getDisplayValue(), c.plain) << c.id;
        // A toggle starts at its target but may still be waiting for one tick, which must not move
        // the value.
        guitest::tick (toggle);
        EXPECT_FALSE (toggle.isAnimating()) << "one tick finishes the start state";
        EXPECT_FLOAT_EQ (toggle.getDisplayValue(), c.plain) << c.id;
    }
}

TEST_F (ToggleButtons, ClickFlipsTheParameterInOneGestureAndTheLookFollowsTheModel)
{
    auto& enable = parameter (globalEnableId);
    // The first click is expected to give 0, so the test relies on the parameter being on by
    // default.
    GlobalEnableButton toggle (model, globalEnableId);
    toggle.setBounds (0, 0, 30, 40);
    settle (toggle);
    // Attached once the toggle exists and has settled, so the three events counted below can come
    // only from the click.
    widgettest::RecordingListener host (enable);

    click (toggle);

    EXPECT_FLOAT_EQ (enable.getPlainValue(), 0.0f);
    // Ends the test on a wrong count, because the entries are read by index below.
    ASSERT_EQ (host.events.size(), 3u);
    EXPECT_EQ (host.events[0].kind, HostEvent::Kind::begin);
    EXPECT_EQ (host.events[1].kind, HostEvent::Kind::value);
    EXPECT_FLOAT_EQ (host.events[1].value, 0.0f);
    EXPECT_EQ (host.events[2].kind, HostEvent::Kind::end);

    // Nothing moves until the data model has mirrored the parameter.
    EXPECT_FALSE (toggle.isAnimating());
    EXPECT_FLOAT_EQ (toggle.getDisplayValue(), 1.0f);
    EXPECT_EQ (tooltip(), "global_enable: true");

    model.pollParameters();
    EXPECT_EQ (tooltip(), "global_enable: false");
    // Each tick covers half the way: 1.0 to 0.5, then 0.0, where the animation ends.
    guitest::tick (toggle);
    EXPECT_FLOAT_EQ (toggle.getDisplayValue(), 0.5f);
    EXPECT_TRUE (toggle.isAnimating());
    guitest::tick (toggle);
    EXPECT_FLOAT_EQ (toggle.getDisplayValue(), 0.0f);
    EXPECT_FALSE (toggle.isAnimating());

    click (toggle);
    EXPECT_FLOAT_EQ (enable.getPlainValue(), 1.0f);
    // The listener still holds the events of the first click, so the second one brings the counts
    // to 2.
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 2);
    EXPECT_EQ (host.count (HostEvent::Kind::value), 2);
    EXPECT_TRUE (host.valuesInsideClosedGestures());
}

/** A toggle clicked where the real pointer is. */
using ToggleButtonsOnDisplay = ToggleButtons;

// The alias gives this test a suite name of its own, by which a test filter can select or leave
// out what needs a display.
TEST_F (ToggleButtonsOnDisplay, PointerClickThroughTheWindowIsOneGesture)
{
    // JUCE's button asks the window system where the pointer is when it is
    // released, so this one needs an X display (the CI runs under Xvfb).
    QUILLANE_TEST_NEEDS_DISPLAY (widgettest::displayAvailable());

    auto& enable = parameter ("band_0_mid_side_enable");
    ToggleButton toggle (model, "band_0_mid_side_enable");
    widgettest::PointerWindow window (toggle, { 0, 0, 40, 24 });
    widgettest::RecordingListener host (enable);

    // The middle of the 40 x 24 toggle.
    window.click ({ 20, 12 });

    EXPECT_FLOAT_EQ (enable.getPlainValue(), 0.0f);
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 1);
    EXPECT_EQ (host.count (HostEvent::Kind::value), 1);
    EXPECT_TRUE (host.valuesInsideClosedGestures());
}

TEST_F (ToggleButtons, PointerEnteringWritesTheHelpTextIdWhateverItIs)
{
    for (const int id : { 0, 1, 12 })
    {
        ToggleButton toggle (model, "band_1_chorus_enable");
        // 1 is the id a toggle has when none is set, so that round checks the default.
        if (id != 1)
            toggle.setHelpTextId (id);
        widgettest::PointerWindow window (toggle, { 0, 0, 40, 24 });
        // Written after the window is up and different from the three ids, so the id found at the
        // end must come from the pointer move.
        model.setProperty (helpTextPropertyId, 99);

        window.moveTo ({ 20, 12 });

        EXPECT_EQ (helpTextId(), id);
    }
}

TEST_F (ToggleButtons, BarBlendsTrackToAccentAndIsGreyWhenDisabled)
{
    struct Case
    {
        float plain;
        bool enabled;
        juce::Colour expected;
    };
    // The disabled colour wins over the state: on and off give the same grey.
    const Case cases[] = {
        { 0.0f, true, trackColour },
        { 1.0f, true, getBandColour (0) },
        { 1.0f, false, disabledColour },
        { 0.0f, false, disabledColour },
    };

    for (const auto& c : cases)
    {
        setPlain ("band_0_chorus_enable", c.plain);
        model.pollParameters();
        // Declared before the toggle, so it is destroyed after it and the toggle leaves a parent
        // that still exists.
        juce::Component parent;
        ToggleButton toggle (model, "band_0_chorus_enable");
        parent.setBounds (0, 0, 60, 30);
        parent.addAndMakeVisible (toggle);
        toggle.setBounds (parent.getLocalBounds());
        // Without this the picture could show a blend from the middle of the animation.
        settle (toggle);
        parent.setEnabled (c.enabled); // a disabled ancestor disables the control

        // (30, 15) is the middle of the 60 x 30 toggle and must lie on the bar. x = 3 is inside
        // the margin of 7 and must stay transparent.
        const auto image = widgettest::render (toggle);
        EXPECT_EQ (image.getPixelAt (30, 15), c.expected) << "state " << c.plain << ", enabled " << c.enabled;
        EXPECT_EQ (image.getPixelAt (3, 15).getAlpha(), 0) << "7-unit margin";
    }

    ToggleButton flat (model, "band_0_chorus_enable");
    // Too low to leave any height for the bar between its margins.
    flat.setBounds (0, 0, 60, 10);
    const auto image = widgettest::render (flat);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 10; ++y)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << "a bar of height 0 draws nothing";
}

TEST_F (ToggleButtons, EnableSwitchThumbRisesWhenOn)
{
    // The thumb's cap covers y 17..33 of the 30 x 40 switch when off, 10 units
    // higher when on; the rail shows wherever the cap is not.
    juce::Image images[2];
    for (const float plain : { 0.0f, 1.0f })
    {
        setPlain (globalEnableId, plain);
        model.pollParameters();
        GlobalEnableButton toggle (model, globalEnableId);
        toggle.setBounds (0, 0, 30, 40);
        settle (toggle);
        // The value is exactly 0 or 1 and serves as the index: the off picture comes first, the on
        // picture second.
        images[(int) plain] = widgettest::render (toggle);
        widgettest::saveEnlargedSnapshot (toggle, plain > 0 ? "enable-on" : "enable-off");
    }

    // When on, the cap covers y 7..23. So y = 30 lies on it only when off, and y = 12 only when
    // on.
    const auto capOff = images[0].getPixelAt (15, 30);
    const auto capOn = images[1].getPixelAt (15, 12);
    EXPECT_GT (capOff.getBrightness(), 0.45f);
    EXPECT_GT (capOn.getBrightness(), 0.45f);
    // The same spot is compared across the two pictures, since a bright pixel alone could also
    // belong to the rail.
    EXPECT_NE (images[1].getPixelAt (15, 30), capOff) << "the cap left its off position";
    EXPECT_NE (images[0].getPixelAt (15, 12), capOn) << "the cap is not up while off";
}
} // namespace
