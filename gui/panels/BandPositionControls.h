#pragma once

#include "gui/toolkit/Component.h"
#include "gui/toolkit/FrequencySlider.h"

#include <memory>

class BrDataModel;

/** The band page's crossover column: "High Cut" on the band's own crossover
    in the top half, "Low Cut" on the crossover of the band below in the
    bottom half. Band 0 has no low cut; the high cut exists only while a band
    above is active, so it is made and deleted in the refresh tick that sees
    the band count change. While a slider is dragged, the frequency its
    keeper copy reaches is written to "Tooltip" ("high_cut: 440.00 hz"). */
class BandPositionControls : public Component
{
public:
    BandPositionControls (BrDataModel& model, int band);
    ~BandPositionControls() override;

    void refresh() override;
    void resized() override;

    FrequencySlider* getLowCutSlider() const noexcept { return lowCutSlider.get(); }
    FrequencySlider* getHighCutSlider() const noexcept { return highCutSlider.get(); }

    /** Where a high-cut slider made later starts its animation (normalised):
        the band control panel hands over the previous page's position. */
    void setPendingHighCutValue (float normalised) noexcept { pendingHighCutValue = normalised; }

private:
    void storeBandCount (const juce::var& value);
    void onBandEnableChanged (const juce::var& value);
    void onGlobalEnableChanged (const juce::var& value);
    void onLowCutChanged (const juce::var& value);
    void onHighCutChanged (const juce::var& value);
    void onBandCountChanged();
    void updateEnablement();
    void writeDragTooltip (const char* prefix, float hertz, const FrequencySlider* slider);

    BrDataModel& model;
    int band;
    int lastBandCount = 0;
    int bandCount = 0;
    bool globalEnabled = true;
    bool bandEnabled = true;
    std::unique_ptr<FrequencySlider> lowCutSlider;
    float lowCutValue = 20.0f;
    float pendingHighCutValue = 0.0f;
    std::unique_ptr<FrequencySlider> highCutSlider;
    float highCutValue = 20.0f;

    JUCE_DECLARE_NON_COPYABLE (BandPositionControls)
};
