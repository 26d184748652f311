#pragma once

#include "gui/toolkit/AttachedSlider.h"
#include "gui/toolkit/Component.h"
#include "gui/toolkit/LeftButton.h"
#include "gui/toolkit/SevenSegmentDisplay.h"

class BrDataModel;

/** The band-count stepper: the count as one seven-segment digit, a chevron
    above it that adds one and a chevron below it that removes one. The
    wheel over it steps the count (at most one step per 100 ms) and dragging
    vertically moves it through an invisible knob. Every step from a chevron
    or the wheel is its own host gesture with the count it lands on, the end
    again for a step beyond the end of the range. The count is reported in
    "Tooltip" ("band_count: " + count) and the pointer entering any part of
    the stepper writes help text 5. */
class SegmentSlider : public Component
{
public:
    SegmentSlider (BrDataModel& model, const juce::Identifier& parameterId);
    ~SegmentSlider() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** A chevron: an open 1-unit V inside a 12-unit side and 4-unit top and
        bottom margin, pointing up or down; faint while disabled. Only a left
        click steps the count; no key does. */
    class BumpButton : public LeftButton<juce::TextButton>
    {
    public:
        explicit BumpButton (bool pointsUp);
        ~BumpButton() override;

        void paint (juce::Graphics& g) override;

        const bool pointsUp;

    private:
        JUCE_DECLARE_NON_COPYABLE (BumpButton)
    };

    const SevenSegmentDisplay& getDisplay() const noexcept { return display; }
    BumpButton& getIncrementButton() noexcept { return incrementButton; }
    BumpButton& getDecrementButton() noexcept { return decrementButton; }
    AttachedSlider& getAttachedSlider() noexcept { return attachedSlider; }

private:
    void onValueChanged (const juce::var& value);
    void updateBumpButtons (const juce::var& value);
    void increment();
    void decrement();
    /** Steps the parameter to its clamped value plus delta, snapped to the
        range, inside one host gesture; the host hears the value it lands on
        even when the range held it at its end. */
    void stepBy (float delta);

    BrDataModel* model;
    AttachedSlider attachedSlider;
    SevenSegmentDisplay display;
    BumpButton incrementButton { true };
    BumpButton decrementButton { false };
    juce::int64 lastWheelTime; // milliseconds; time of the last wheel step taken

    JUCE_DECLARE_NON_COPYABLE (SegmentSlider)
};
