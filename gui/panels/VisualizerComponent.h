#pragma once

#include "gui/panels/BandSelector.h"
#include "gui/panels/BandVisualizer.h"
#include "gui/panels/SpectrumAnalyzerComponent.h"
#include "gui/panels/VisualizerMask.h"
#include "gui/toolkit/Component.h"
#include "gui/toolkit/SegmentSlider.h"

class BrDataModel;
class BrisalAudioProcessor;

/** The upper panel of the editor: the spectrum at the bottom, the band tabs
    over it, the band-count stepper in the top-right corner, the band
    selector row below the stepper and, over everything, the mask, which
    lets every mouse event through. */
class VisualizerComponent : public Component
{
public:
    VisualizerComponent (BrDataModel& model, BrisalAudioProcessor& processor);
    ~VisualizerComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    SpectrumAnalyzerComponent& getSpectrum() noexcept { return spectrum; }
    BandVisualizer& getBandVisualizer() noexcept { return bandVisualizer; }
    SegmentSlider& getBandCountSlider() noexcept { return bandCountSlider; }
    BandSelector& getBandSelector() noexcept { return bandSelector; }
    VisualizerMask& getMask() noexcept { return mask; }

private:
    SpectrumAnalyzerComponent spectrum;
    BandVisualizer bandVisualizer;
    SegmentSlider bandCountSlider;
    BandSelector bandSelector;
    VisualizerMask mask;

    JUCE_DECLARE_NON_COPYABLE (VisualizerComponent)
};
