#pragma once

#include "gui/panels/ChorusTypeSelectorButton.h"
#include "gui/toolkit/Component.h"

#include <array>

class BrDataModel;

/** The chorus type selector: the four type buttons stacked from the top on a
    dark rounded panel with an inner shadow, and a highlight in the band's
    colour behind the selected type that slides to a newly selected one in
    50 ms. */
class ChorusTypeSelector : public Component, private juce::ComponentAnimator
{
public:
    ChorusTypeSelector (BrDataModel& model, int band);
    ~ChorusTypeSelector() override;

    /** The selected type's button index, 0..3. */
    int getSelectedType() const noexcept { return selectedType; }

    /** A button index on which the next layout puts the highlight without
        animation (the band control panel hands over the previous page's
        type); -1 for none. */
    void setPendingType (int type) noexcept { pendingType = type; }
    int getPendingType() const noexcept { return pendingType; }

    ChorusTypeSelectorButton& getButton (int index) { return buttons[(size_t) juce::jlimit (0, 3, index)]; }
    const juce::Component& getHighlight() const noexcept { return highlight; }
    using juce::ComponentAnimator::isAnimating;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void onChorusTypeChanged (const juce::var& value);
    void moveHighlight();

    std::array<ChorusTypeSelectorButton, 4> buttons;
    int selectedType = 0;
    int pendingType = -1;
    juce::Component highlight;

    JUCE_DECLARE_NON_COPYABLE (ChorusTypeSelector)
};
