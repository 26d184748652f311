#include "gui/panels/VisualizerComponent.h"

#include "core/ParameterIds.h"

VisualizerComponent::VisualizerComponent (BrDataModel& model, BrisalAudioProcessor& processor)
    : Component (model),
      spectrum (processor),
      bandVisualizer (model),
      bandCountSlider (model, globalBandCountId),
      bandSelector (model)
{
    addAndMakeVisible (spectrum);
    addAndMakeVisible (bandVisualizer);
    addAndMakeVisible (bandCountSlider);
    addAndMakeVisible (bandSelector);
    addAndMakeVisible (mask);
    mask.setInterceptsMouseClicks (false, false);

    // The spectrum fills the whole panel with its background before anything
    // else is drawn, so what lies behind the panel never shows: the window
    // need not paint it again for each of the spectrum's frames.
    setOpaque (true);
}

VisualizerComponent::~VisualizerComponent() = default;

void VisualizerComponent::paint (juce::Graphics&) {}

void VisualizerComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // The mask's top frame lies above the panel and is clipped away, and
    // the tabs' lower edge below it.
    mask.setBounds (0, -10, w, juce::jmax (h + 10, 0));
    spectrum.setBounds (0, 0, w, h);
    bandVisualizer.setBounds (0, 110, w, h - 100);

    const auto stepperWidth = juce::jmin (w, 30);
    bandCountSlider.setBounds (w - stepperWidth, 0, stepperWidth, juce::jmin (h, 30));
    bandSelector.setBounds (0, 30, w, juce::jmin (juce::jmax (h - 30, 0), 30));
}
