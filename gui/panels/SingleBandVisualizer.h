#pragma once

#include "gui/panels/BandPropertiesComponent.h"

class BrDataModel;

/** One band's tab over the spectrum, reaching 10 units past the band's
    crossovers on both sides with curved shoulders where it meets its
    neighbours. Strongest at the top, hatched when muted, 30 units lower
    while another band is soloed, outlined when hovered or selected. Only
    the part between the two 10-unit margins takes the pointer, and only
    while the band is below the band count. */
class SingleBandVisualizer : public BandPropertiesComponent
{
public:
    SingleBandVisualizer (BrDataModel& model, int band);
    ~SingleBandVisualizer() override;

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;

    /** Band + 1 is below the band count: the tab ends at its crossover. */
    bool hasUpperNeighbour() const noexcept { return band + 1 < bandCount; }
    bool isActive() const noexcept { return band < bandCount; }

    /** The band's upper crossover in Hz, from the editor keeper's copy. */
    float upperFrequency = 20.0f;

private:
    void onHighFrequencyChanged (const juce::var& value);

    JUCE_DECLARE_NON_COPYABLE (SingleBandVisualizer)
};
