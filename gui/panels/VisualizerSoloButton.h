#pragma once

#include "gui/toolkit/Component.h"
#include "gui/toolkit/LeftButton.h"

class BrDataModel;

namespace gin
{
class Parameter;
}

/** The band strip's solo toggle ("s"): on while the internal solo band is
    this band. A click solos this band, or clears the solo when it is this
    band already. The solo band is no host parameter, so no gesture goes
    out. */
class VisualizerSoloButton : public Component
{
public:
    VisualizerSoloButton (BrDataModel& model, int band);
    ~VisualizerSoloButton() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void onClick();
    bool isSoloed() const;

    int band;
    BrDataModel& model;
    gin::Parameter* parameter;
    LeftButton<juce::TextButton> clickArea;

    JUCE_DECLARE_NON_COPYABLE (VisualizerSoloButton)
};
