#pragma once

#include "gui/panels/VisualizerButton.h"
#include "gui/panels/VisualizerMask.h"
#include "gui/panels/VisualizerSoloButton.h"
#include "gui/panels/VuMeterComponent.h"
#include "gui/toolkit/Component.h"
#include "gui/toolkit/KnobSliders.h"

class BrDataModel;

/** The band strip in the band page's top-left cell: the band's enable, solo
    and mute buttons and its mix bar in one row, the help entry of the
    control the pointer last entered, the last tooltip (without this band's
    "band_N_" prefix), and the input and output meters at the edges, all
    under the visualiser's soft frame. */
class SmallVisualizerComponent : public Component
{
public:
    SmallVisualizerComponent (BrDataModel& model, int band);
    ~SmallVisualizerComponent() override;

    BandMixSlider& getBandMixSlider() noexcept { return bandMixSlider; }
    VisualizerButton& getEnableButton() noexcept { return enableButton; }
    VisualizerButton& getMuteButton() noexcept { return muteButton; }
    VisualizerSoloButton& getSoloButton() noexcept { return soloButton; }
    const juce::Label& getTooltipLabel() const noexcept { return tooltipLabel; }
    const juce::Label& getHelpTitleLabel() const noexcept { return helpTitleLabel; }
    const juce::Label& getHelpTextLabel() const noexcept { return helpTextLabel; }
    VuMeterComponent& getInMeter() noexcept { return inMeter; }
    VuMeterComponent& getOutMeter() noexcept { return outMeter; }
    const VisualizerMask& getMask() const noexcept { return mask; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void onTooltipChanged (const juce::var& value);
    void onHelpTextIdChanged (const juce::var& value);
    void onBandEnableChanged (const juce::var& value);

    VisualizerMask mask;
    BandMixSlider bandMixSlider;
    juce::Label tooltipLabel;
    VisualizerButton enableButton;
    VisualizerButton muteButton;
    VisualizerSoloButton soloButton;
    juce::Label helpTitleLabel;
    juce::Label helpTextLabel;
    VuMeterComponent inMeter;
    VuMeterComponent outMeter;
    int band;

    JUCE_DECLARE_NON_COPYABLE (SmallVisualizerComponent)
};
