#pragma once

#include "gui/panels/BandPropertiesComponent.h"

/** One band's button in the band selector: a gradient in the band's colour
    that is strongest at the bottom, hatched when the band is muted and
    outlined when the band is hovered or selected. */
class BandButton : public BandPropertiesComponent
{
public:
    using BandPropertiesComponent::BandPropertiesComponent;

    void paint (juce::Graphics& g) override;
};
