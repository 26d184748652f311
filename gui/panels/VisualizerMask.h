#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Fills, in the current colour, the ring between the rounded rectangle r
    (corner size 5) and r grown by 10 on every side. */
void fillMaskFrame (juce::Graphics& g, juce::Rectangle<float> r);

/** The frame laid over the visualiser panel and the band strip: it darkens
    the last ten units inside its edges in ten steps and rounds its corners
    off in the plate colour. It takes no mouse event itself; its owner lets
    every event through to the components below. */
class VisualizerMask : public juce::Component
{
public:
    VisualizerMask() = default;
    ~VisualizerMask() override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE (VisualizerMask)
};
