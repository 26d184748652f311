#pragma once

#include "gui/toolkit/Component.h"
#include "gui/toolkit/KnobSliders.h"

class BrDataModel;

/** The "Stereo Spread" box's body: the band's Haas, Balance and Pan knobs
    from the left. They work only while the band, the plug-in and the band's
    mid/side stage are on. */
class MidSideControls : public Component
{
public:
    /** Help text ids of the section's enable toggle and mix knob in its
        box's header strip. */
    static constexpr int enableHelpTextId = 12;
    static constexpr int mixHelpTextId = 13;

    MidSideControls (BrDataModel& model, int band);
    ~MidSideControls() override;

    Slider& getPanKnob() noexcept { return panKnob; }
    Slider& getBalanceKnob() noexcept { return balanceKnob; }
    Slider& getHaasKnob() noexcept { return haasKnob; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void onBandEnableChanged (const juce::var& value);
    void onGlobalEnableChanged (const juce::var& value);
    void onMidSideEnableChanged (const juce::var& value);
    void updateEnablement();

    Slider panKnob;
    Slider balanceKnob;
    Slider haasKnob;
    bool bandEnabled = true;
    bool globalEnabled = true;
    bool midSideEnabled = true;

    JUCE_DECLARE_NON_COPYABLE (MidSideControls)
};
