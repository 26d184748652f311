#pragma once

#include "gui/panels/ChorusTypeSelector.h"
#include "gui/toolkit/Component.h"
#include "gui/toolkit/KnobSliders.h"

class BrDataModel;

/** The "Chorus" box's body: the band's Length, Frequency, Feedback and Depth
    knobs in two rows and the type selector in the right 150 units. They work
    only while the band, the plug-in and the band's chorus are on. */
class ChorusControls : public Component
{
public:
    /** Help text ids of the section's enable toggle and mix knob in its
        box's header strip. */
    static constexpr int enableHelpTextId = 17;
    static constexpr int mixHelpTextId = 18;

    ChorusControls (BrDataModel& model, int band);
    ~ChorusControls() override;

    Slider& getLengthKnob() noexcept { return lengthKnob; }
    Slider& getFrequencyKnob() noexcept { return frequencyKnob; }
    Slider& getFeedbackKnob() noexcept { return feedbackKnob; }
    Slider& getDepthKnob() noexcept { return depthKnob; }
    ChorusTypeSelector& getTypeSelector() noexcept { return typeSelector; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void onBandEnableChanged (const juce::var& value);
    void onGlobalEnableChanged (const juce::var& value);
    void onChorusEnableChanged (const juce::var& value);
    void updateEnablement();

    Slider lengthKnob;
    Slider frequencyKnob;
    Slider feedbackKnob;
    Slider depthKnob;
    ChorusTypeSelector typeSelector;
    bool bandEnabled = true;
    bool globalEnabled = true;
    bool chorusEnabled = true;

    JUCE_DECLARE_NON_COPYABLE (ChorusControls)
};
