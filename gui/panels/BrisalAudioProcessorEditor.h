#pragma once

#include "gui/panels/BandControlPanel.h"
#include "gui/panels/VisualizerComponent.h"
#include "gui/toolkit/BackPlate.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiBandParamMaintainer.h"
#include "gui/toolkit/KnobSliders.h"
#include "gui/toolkit/ToggleButtons.h"
#include "gui/toolkit/ValueTreeCallbacks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class BrisalAudioProcessor;

/** The plug-in's editor window: 650 x 550 units, scaled by the host's scale
    times the user's scale, driven by one 33 ms timer that moves the level
    meters, runs the editor's crossover keeper, mirrors the parameters into
    the data model, gives the panels their refresh and delivers the
    parameters' pending notifications. Message thread only. */
class BrisalAudioProcessorEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit BrisalAudioProcessorEditor (BrisalAudioProcessor& processor);
    ~BrisalAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    /** The host's GUI scale; the editor's transform becomes it times the
        user scale. A scale it does not take (takesHostScale) is ignored. */
    void setScaleFactor (float newScale) override;

    float getHostScale() const noexcept { return hostScale; }
    /** The editor's transform scale, host scale times user scale. */
    float getTotalScale() const noexcept { return hostScale * userScale; }
    /** The window's size on screen in pixels: 650 x 550 times the total
        scale, rounded. */
    juce::Point<int> getScaledSize() const noexcept;

    /** Called after the total scale changed (by the host or by the user), so
        that the host window can follow the new getScaledSize. */
    std::function<void()> onScaledSizeChanged;

    BrDataModel& getDataModel() noexcept { return dataModel; }
    VisualizerComponent& getVisualizer() noexcept { return visualizer; }
    BandControlPanel& getBandControlPanel() noexcept { return bandControlPanel; }

private:
    void timerCallback() override;
    void onScaleFactorChanged (const juce::var& value);
    void applyScale();

    BrisalAudioProcessor& processor;
    BrDataModel dataModel;
    GuiBandParamMaintainer guiBandParamMaintainer;
    kel::ValueTreeCallbacks callbacks;
    BackPlate backPlate;
    GlobalEnableButton globalEnableButton;
    GlobalMixSlider globalMixSlider;
    VisualizerComponent visualizer;
    BandControlPanel bandControlPanel;
    float userScale = 1.0f;
    float hostScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrisalAudioProcessorEditor)
};
