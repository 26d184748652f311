/*
 * Steps one parameter from chevrons, wheel and drag. Chevron clicks and wheel events meet in
 * stepBy, which writes the parameter, while a drag goes straight to the attached knob. The new
 * value comes back through the two callbacks on the parameter id, which refresh the digit, the
 * tooltip and the enabled state of the chevrons, so no input path touches the display itself.
 */
#include "gui/toolkit/SegmentSlider.h"

#include "core/Parameter.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/ValueFormatters.h"

namespace
{
constexpr int helpTextId = 5;
constexpr juce::int64 wheelIntervalMs = 100;
} // namespace

// The wheel clock starts at construction, so a wheel event within the first 100 ms is dropped as
// well.
SegmentSlider::SegmentSlider (BrDataModel& model_, const juce::Identifier& parameterId)
    : Component (model_),
      model (&model_),
      attachedSlider (model_.getParameterManager(), parameterId),
      lastWheelTime (juce::Time::currentTimeMillis())
{
    addAndMakeVisible (display);
    addAndMakeVisible (attachedSlider);

    addCallback (
        parameterId, [this] (juce::var value) { onValueChanged (value); }, true);

    auto& slider = attachedSlider.getKnob().getSlider();
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    // With the knob's own wheel handling off, wheel events pass up to the stepper, which moves by
    // whole counts.
    slider.setScrollWheelEnabled (false);

    addCallback (
        parameterId, [this] (juce::var value) { updateBumpButtons (value); }, true);

    // Added after the attached slider, which covers the whole stepper, so that the chevrons lie
    // above it and get their own clicks.
    addAndMakeVisible (incrementButton);
    incrementButton.onClick = [this] { increment(); };
    addAndMakeVisible (decrementButton);
    decrementButton.onClick = [this] { decrement(); };

    // The children cover the whole stepper, so the pointer never enters the
    // stepper itself: it hears their events instead.
    display.addMouseListener (this, false);
    // The flag is true here because the knob's slider is nested inside the attached slider and its
    // events must be heard too.
    attachedSlider.addMouseListener (this, true);
    incrementButton.addMouseListener (this, false);
    decrementButton.addMouseListener (this, false);
}

SegmentSlider::~SegmentSlider()
{
    // The children are members and outlive this body, so each can still be told to drop its
    // listener.
    decrementButton.removeMouseListener (this);
    incrementButton.removeMouseListener (this);
    attachedSlider.removeMouseListener (this);
    display.removeMouseListener (this);
}

void SegmentSlider::mouseEnter (const juce::MouseEvent&)
{
    model->setProperty (helpTextPropertyId, helpTextId);
}

void SegmentSlider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // A wheel event over a child reaches the stepper twice: as a listener of
    // the child and passed up by the child itself. Only the second counts.
    if (event.eventComponent != this)
        return;

    // Only a step that follows the last one by less than the interval is
    // dropped; an event time before it (a clock that stepped back) is taken.
    const auto sinceLast = event.eventTime.toMilliseconds() - lastWheelTime;
    // Dropped events leave lastWheelTime alone: after a step at 0 ms, an event at 60 ms is dropped
    // and one at 120 ms is taken.
    if (sinceLast >= 0 && sinceLast < wheelIntervalMs)
        return;

    lastWheelTime = event.eventTime.toMilliseconds();
    stepBy (wheel.deltaY > 0.0f ? 1.0f : -1.0f);
}

void SegmentSlider::paint (juce::Graphics&) {}

void SegmentSlider::resized()
{
    display.setBounds (getLocalBounds());
    // The knob overhangs the stepper by 20 units on each side: a width of 60 gives it 100.
    attachedSlider.setBounds (-20, -20, juce::jmax (0, getWidth() + 40), juce::jmax (0, getHeight() + 40));
    // This is the drag distance for the full range: 240 pixels at a height of 80. The minimum of 1
    // keeps it positive at height 0.
    attachedSlider.getKnob().getSlider().setMouseDragSensitivity (juce::jmax (1, 3 * getHeight()));

    auto area = getLocalBounds();
    // The upper chevron is served first when space is short: at a height of 15 it gets 10 units
    // and the lower one 5.
    incrementButton.setBounds (area.removeFromTop (juce::jmin (10, area.getHeight())));
    decrementButton.setBounds (area.removeFromBottom (juce::jmin (10, area.getHeight())));
}

void SegmentSlider::onValueChanged (const juce::var& value)
{
    const auto count = varToInt (value);
    // The mask table has ten entries, so a count outside 0 to 9 shows the digit 0 instead of
    // indexing past the end.
    display.segmentMask = sevenSegmentDigitMasks[(size_t) (count >= 0 && count <= 9 ? count : 0)];
    model->setProperty (tooltipId, "band_count: " + formatDefaultNumber ((float) (double) value));
    repaint();
}

void SegmentSlider::updateBumpButtons (const juce::var&)
{
    // The argument is ignored in favour of the normalised value, whose ends are 0 and 1 whatever
    // the range. A missing parameter counts as 0, which disables the decrement button only.
    const auto* parameter = attachedSlider.getParameter();
    const auto normalised = parameter != nullptr ? parameter->getValue() : 0.0f;
    incrementButton.setEnabled (normalised != 1.0f);
    decrementButton.setEnabled (normalised != 0.0f);
}

void SegmentSlider::increment()
{
    stepBy (1.0f);
}

void SegmentSlider::decrement()
{
    stepBy (-1.0f);
}

void SegmentSlider::stepBy (float delta)
{
    auto* parameter = attachedSlider.getParameter();
    if (parameter == nullptr)
        return;

    // On a range of 1 to 6, for example, a step up from 6 asks for 7 and snaps back to 6.
    const auto value = parameter->getRange().snapToLegalValue (parameter->getClampedPlainValue() + delta);
    // The null test comes before this line, so a gesture once begun is also ended.
    parameter->beginChangeGesture();
    parameter->setPlainValueNotifyingHostAlways (value);
    parameter->endChangeGesture();
}

SegmentSlider::BumpButton::BumpButton (bool pointsUp_) : LeftButton (juce::String()), pointsUp (pointsUp_) {}

SegmentSlider::BumpButton::~BumpButton() = default;

void SegmentSlider::BumpButton::paint (juce::Graphics& g)
{
    g.setColour (isEnabled() ? juce::Colours::white : juce::Colours::white.withAlpha ((juce::uint8) 0x1a));

    const auto innerWidth = (float) juce::jmax (0, getWidth() - 24);
    const auto innerHeight = (float) juce::jmax (0, getHeight() - 8);

    juce::Path chevron;
    chevron.startNewSubPath (12.0f, 4.0f);
    chevron.lineTo (12.0f + innerWidth / 2.0f, 4.0f + innerHeight);
    chevron.lineTo (12.0f + innerWidth, 4.0f);

    // The path above points down. Half a turn about the centre of its box points it up: at 44 by
    // 10 the tip moves from (22, 6) to (22, 4).
    if (pointsUp)
        g.addTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi, 12.0f + innerWidth / 2.0f,
                                                         4.0f + innerHeight / 2.0f));

    g.strokePath (chevron, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
