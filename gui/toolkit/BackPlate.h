#pragma once

#include "gui/toolkit/Component.h"

/** The editor's background: the plate colour under the three embedded
    back-plate images (layer 0 at the bottom, the graphic, layer 1 on top),
    each drawn at the component's size. Drawn once per scale into a kept
    picture of the window's pixels, which later repaints copy. */
class BackPlate : public Component
{
public:
    explicit BackPlate (BrDataModel& model);
    ~BackPlate() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Image layer0Image;
    juce::ImageComponent layer0View;
    juce::Image graphicImage;
    juce::ImageComponent graphicView;
    juce::Image layer1Image;
    juce::ImageComponent layer1View;
};
