/*
 * Tests the mid/side and chorus sections: where their controls stand, how the type selector's
 * highlight moves and is drawn, what a press sends to the host, and when the controls are enabled.
 * Each test builds a section or a bare selector on the fixture's model for one band. Values travel
 * from a parameter to the model by polling and from there to the widgets, while presses are sent
 * through a window and checked on the parameter and on a recording listener. Highlight positions
 * are compared only after finishHighlightSlides, since a change of type starts a slide.
 */
#include "GuiTestSupport.h"
#include "PageTestSupport.h"
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "gui/panels/ChorusControls.h"
#include "gui/panels/MidSideControls.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

namespace
{
using widgettest::HostEvent;

struct Sections : guitest::ProcessorFixture
{
    // Changing the parameter alone is not enough: the poll carries the new value into the model,
    // which is what the widgets are built on.
    void setFromHost (const juce::Identifier& id, float plain)
    {
        setPlain (id, plain);
        model.pollParameters();
    }

    BrDataModel model { processor.parameterManager };
};

TEST_F (Sections, MidSideKnobsStandHaasBalancePanFromTheLeft)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> haas, balance, pan;
    };
    // The widths fit (w - 15) / 3 rounded down, with 5 pixels after each knob: 235 gives 73 and
    // steps of 78, 30 gives 5 and steps of 10. At 12 the result would be negative, so the knobs
    // have no width but still stand 5 apart.
    const Case cases[] = {
        { 235, 80, { 0, 0, 73, 80 }, { 78, 0, 73, 80 }, { 156, 0, 73, 80 } },
        { 30, 40, { 0, 0, 5, 40 }, { 10, 0, 5, 40 }, { 20, 0, 5, 40 } },
        { 12, 40, { 0, 0, 0, 40 }, { 5, 0, 0, 40 }, { 10, 0, 0, 40 } },
    };
    for (const auto& c : cases)
    {
        MidSideControls section (model, 0);
        section.setBounds (0, 0, c.w, c.h);
        EXPECT_EQ (section.getHaasKnob().getBounds(), c.haas) << c.w;
        EXPECT_EQ (section.getBalanceKnob().getBounds(), c.balance) << c.w;
        EXPECT_EQ (section.getPanKnob().getBounds(), c.pan) << c.w;
    }
}

TEST_F (Sections, ChorusKnobsTakeTwoRowsBesideTheSelector)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> length, frequency, feedback, depth, selector;
    };
    // The selector takes 150 from the right and the knobs share the rest: 310 - 150 = 160 makes
    // two columns of 80. The height of 135 splits at 67.5, written here as rows of 67 and 68.
    const Case cases[] = {
        { 310, 135, { 0, 0, 80, 67 }, { 80, 0, 80, 67 }, { 0, 67, 80, 68 }, { 80, 67, 80, 68 }, { 160, 0, 150, 135 } },
        { 120, 100, {}, {}, {}, {}, { 0, 0, 120, 100 } }, // narrower than 150: all to the selector
    };
    for (const auto& c : cases)
    {
        ChorusControls section (model, 0);
        section.setBounds (0, 0, c.w, c.h);
        EXPECT_EQ (section.getTypeSelector().getBounds(), c.selector) << c.w;
        if (c.w > 150)
        {
            // JUCE 7.0.5's grid may round a half pixel either way.
            for (auto [knob, expected] : { std::pair { &section.getLengthKnob(), c.length },
                                           std::pair { &section.getFrequencyKnob(), c.frequency },
                                           std::pair { &section.getFeedbackKnob(), c.feedback },
                                           std::pair { &section.getDepthKnob(), c.depth } })
            {
                // Edges are compared instead of sizes, so a split rounded the other way moves a
                // shared edge by one pixel and stays within the tolerance.
                EXPECT_NEAR (knob->getX(), expected.getX(), 1) << knob->getLabel();
                EXPECT_NEAR (knob->getY(), expected.getY(), 1) << knob->getLabel();
                EXPECT_NEAR (knob->getRight(), expected.getRight(), 1) << knob->getLabel();
                EXPECT_NEAR (knob->getBottom(), expected.getBottom(), 1) << knob->getLabel();
            }
        }
        else
        {
            // Without room for the grid the knobs must end up with no width, so they cannot lie
            // over the selector.
            for (auto* knob : { &section.getLengthKnob(), &section.getDepthKnob() })
                EXPECT_EQ (knob->getWidth(), 0);
        }
    }
}

TEST_F (Sections, TypeButtonsStackFromTheTopWithOnePixelGaps)
{
    struct Case
    {
        int h;
        int heights[4];
        int tops[4];
    };
    // Each button is a quarter of the height, rounded down, and the next starts one pixel after
    // it. At 100 the tops step by 26, so only 100 - 78 = 22 remain for the last button. At 135 the
    // buttons are 33 high and the last ends at 102 + 33 = 135. At 3 the height is 0 and only the
    // gaps are left.
    const Case cases[] = {
        { 100, { 25, 25, 25, 22 }, { 0, 26, 52, 78 } },
        { 135, { 33, 33, 33, 33 }, { 0, 34, 68, 102 } },
        { 3, { 0, 0, 0, 0 }, { 0, 1, 2, 3 } },
    };
    for (const auto& c : cases)
    {
        ChorusTypeSelector selector (model, 0);
        selector.setBounds (0, 0, 150, c.h);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (selector.getButton (i).getHeight(), c.heights[i]) << c.h << " button " << i;
            EXPECT_EQ (selector.getButton (i).getY(), c.tops[i]) << c.h << " button " << i;
            EXPECT_EQ (selector.getButton (i).getWidth(), 150);
        }
    }
}

TEST_F (Sections, HighlightSlidesToTheSelectedTypeAndEveryValueAboveThreeIsTheLast)
{
    ChorusTypeSelector selector (model, 1);
    selector.setBounds (0, 0, 150, 100);
    EXPECT_TRUE (selector.isAnimating()) << "without a pending type the first layout slides in";
    pagetest::finishHighlightSlides (selector);
    EXPECT_EQ (selector.getHighlight().getBounds(), selector.getButton (0).getBounds()) << "type 0 at first";

    struct Case
    {
        float type;
        int button;
    };
    // Both 4 and 15 lie above the last button and select button 3. The order matters: the final
    // case leaves type 3 in the model, and the selectors built below start from it.
    for (const auto& c : { Case { 2, 2 }, Case { 4, 3 }, Case { 15, 3 }, Case { 1, 1 }, Case { 3, 3 } })
    {
        setFromHost (getBandParamIds (1).chorusType, c.type);
        EXPECT_EQ (selector.getSelectedType(), c.button) << c.type;
        pagetest::finishHighlightSlides (selector);
        EXPECT_EQ (selector.getHighlight().getBounds(), selector.getButton (c.button).getBounds()) << c.type;
    }

    // A layout with a pending type puts the highlight there at once, then
    // slides it to the selected type; the same type does not move.
    ChorusTypeSelector fresh (model, 1);
    // Must come before the bounds, because the layout uses the pending type up and resets it to
    // -1.
    fresh.setPendingType (0);
    fresh.setBounds (0, 0, 150, 100);
    EXPECT_EQ (fresh.getPendingType(), -1);
    EXPECT_EQ (fresh.getHighlight().getBounds(), fresh.getButton (0).getBounds());
    EXPECT_TRUE (fresh.isAnimating());
    pagetest::finishHighlightSlides (fresh);
    EXPECT_EQ (fresh.getHighlight().getBounds(), fresh.getButton (3).getBounds());

    ChorusTypeSelector same (model, 1);
    same.setPendingType (3);
    same.setBounds (0, 0, 150, 100);
    // The pending type equals the selected one, so there is nowhere to slide and the highlight is
    // in place at once.
    EXPECT_FALSE (same.isAnimating());
    EXPECT_EQ (same.getHighlight().getBounds(), same.getButton (3).getBounds());
}

TEST_F (Sections, ALeftPressSetsTheTypeInOneGestureAndOtherPressesNothing)
{
    const auto& id = getBandParamIds (2).chorusType;
    ChorusTypeSelector selector (model, 2);
    widgettest::PointerWindow window (selector, { 0, 0, 150, 100 });
    widgettest::RecordingListener host (parameter (id));
    // Takes the button's bounds in the selector's coordinates, which are the ones the window is
    // given.
    const auto centreOf = [&selector] (int button) {
        return selector.getButton (button).getBounds().getCentre().toFloat();
    };

    window.moveTo (centreOf (1));
    // Help numbers run from 23 for type 0, so button 1 shows 24; the loop at the end checks all
    // four.
    EXPECT_EQ ((int) model.getProperty (helpTextPropertyId), 24);
    window.click (centreOf (1));
    EXPECT_FLOAT_EQ (parameter (id).getPlainValue(), 1.0f);
    // Exactly a begin, one value and an end. Fatal, since the lines below index the events.
    ASSERT_EQ (host.events.size(), 3u);
    EXPECT_EQ (host.events[0].kind, HostEvent::Kind::begin);
    // The host hears the normalised value, so it is compared with getValue and not with the plain
    // 1.
    EXPECT_FLOAT_EQ (host.events[1].value, parameter (id).getValue());
    EXPECT_EQ (host.events[2].kind, HostEvent::Kind::end);
    EXPECT_EQ (model.getProperty (tooltipId).toString(), "band_2_chorus_type: ostrine");

    // A right press changes nothing and sends nothing.
    host.events.clear();
    // Feeds raw mouse events to the window: the right button goes down, and the same place with no
    // button held 20 ms later is the release. The time stamps lie seconds ahead, well apart from
    // the click before.
    if (auto* peer = selector.getPeer())
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centreOf (3),
                                juce::ModifierKeys::rightButtonModifier, 0.0f, 0.0f,
                                juce::Time::currentTimeMillis() + 5000);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centreOf (3), {}, 0.0f, 0.0f,
                                juce::Time::currentTimeMillis() + 5020);
    }
    EXPECT_TRUE (host.events.empty());
    EXPECT_FLOAT_EQ (parameter (id).getPlainValue(), 1.0f);

    // The selected type again: a gesture with the value unchanged.
    model.pollParameters();
    window.click (centreOf (1));
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 1);
    EXPECT_EQ (host.count (HostEvent::Kind::end), 1);
    // Even an unchanged choice must keep its values between begin and end.
    EXPECT_TRUE (host.valuesInsideClosedGestures());
    EXPECT_FLOAT_EQ (parameter (id).getPlainValue(), 1.0f);

    // Disabled (the chorus or the band off): presses are ignored.
    host.events.clear();
    selector.setEnabled (false);
    window.click (centreOf (2));
    EXPECT_TRUE (host.events.empty());
    EXPECT_FLOAT_EQ (parameter (id).getPlainValue(), 1.0f);

    // Help follows the pointer and not the enabled state, so it must go from 23 to 26 here too.
    for (int type = 0; type < 4; ++type)
    {
        window.moveTo (centreOf (type));
        EXPECT_EQ ((int) model.getProperty (helpTextPropertyId), 23 + type) << "help even while disabled";
    }
}

TEST_F (Sections, SelectorDrawsItsHighlightInTheBandColourOrGreyAndAnInnerShadow)
{
    setFromHost (getBandParamIds (0).chorusType, 2.0f);
    // The selector gets a parent so that it can be disabled from above later on.
    juce::Component parent;
    parent.setBounds (0, 0, 150, 100);
    ChorusTypeSelector selector (model, 0);
    parent.addAndMakeVisible (selector);
    selector.setBounds (parent.getLocalBounds());
    pagetest::finishHighlightSlides (selector);
    widgettest::saveEnlargedSnapshot (selector, "chorus-type-selector");

    // The highlight of button 2 (y 52..77), inset by 5; away from the edge
    // and the name, the accent colour.
    auto image = widgettest::render (selector);
    // Column 12 is past the inset of 5, and row 64 is the middle of the button that spans 52 to
    // 77.
    EXPECT_EQ (image.getPixelAt (12, 64), getBandColour (0));
    // Row 39 belongs to button 1, which is not selected, so two distant columns must look the
    // same.
    EXPECT_EQ (image.getPixelAt (12, 39).getARGB(), image.getPixelAt (40, 39).getARGB()) << "the plain panel";

    // The inner shadow darkens the panel towards its edge.
    const auto edge = image.getPixelAt (1, 40), inside = image.getPixelAt (8, 40);
    // Same row, 1 and 8 pixels from the left edge: the shadow shows as higher alpha at the edge.
    EXPECT_GT (edge.getAlpha(), inside.getAlpha());

    // In JUCE a component counts as disabled when its parent is, so the highlight must turn grey
    // although the selector itself was not touched.
    parent.setEnabled (false);
    image = widgettest::render (selector);
    EXPECT_EQ (image.getPixelAt (12, 64), disabledColour);

    // A selector of no size paints without making anything of no size.
    for (const auto size : { juce::Point<int> (0, 0), { 0, 40 }, { 40, 0 } })
    {
        selector.setBounds (0, 0, size.x, size.y);
        juce::Image target (juce::Image::ARGB, 4, 4, true);
        juce::Graphics g (target);
        selector.paintEntireComponent (g, true);
    }
}

TEST_F (Sections, TheKnobsWorkOnlyWhileTheBandThePluginAndTheSectionAreOn)
{
    // The chorus knobs and the type buttons follow the chorus switch; the
    // stereo spread knobs stay as they are.
    ChorusControls chorus (model, 1);
    // Same band as the chorus section, so the switch set below could reach both and only the
    // chorus may react.
    MidSideControls midSide (model, 1);
    setFromHost (getBandParamIds (1).chorusEnable, 0.0f);
    for (auto* knob :
         { &chorus.getLengthKnob(), &chorus.getFrequencyKnob(), &chorus.getFeedbackKnob(), &chorus.getDepthKnob() })
        EXPECT_FALSE (knob->isEnabled()) << knob->getLabel();
    // The button is asked and not the selector, which shows that the state reaches the single
    // buttons.
    EXPECT_FALSE (chorus.getTypeSelector().getButton (0).isEnabled());
    for (auto* knob : { &midSide.getPanKnob(), &midSide.getBalanceKnob(), &midSide.getHaasKnob() })
        EXPECT_TRUE (knob->isEnabled()) << knob->getLabel();

    // Disabled knobs ignore a drag.
    widgettest::PointerWindow window (chorus, { 0, 0, 310, 135 });
    // Read before the press, so any change during the drag would show in the final comparison.
    const auto before = parameter (getBandParamIds (1).chorusDepth).getPlainValue();
    const auto centre = pagetest::centreIn (chorus, chorus.getDepthKnob());
    // A full press, drag of 60 pixels upwards and release, all aimed at the depth knob's centre in
    // the section's coordinates.
    window.press (centre);
    window.dragTo (centre.translated (0, -60));
    window.release (centre.translated (0, -60));
    EXPECT_FLOAT_EQ (parameter (getBandParamIds (1).chorusDepth).getPlainValue(), before);
}
} // namespace
