#pragma once

#include "gui/panels/SingleBandVisualizer.h"
#include "gui/toolkit/Component.h"

#include <array>

class BrDataModel;

/** The band tabs over the spectrum, placed on the editor's frequency axis
    from each band's lower to its upper crossover. A crossover change lays
    them out at once, a band-count change at the next refresh tick. The
    selected tab lies above the others and the hovered one above it. */
class BandVisualizer : public Component
{
public:
    explicit BandVisualizer (BrDataModel& model);
    ~BandVisualizer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refresh() override;

    SingleBandVisualizer& getTab (int band) { return visualizers.at ((size_t) band); }

private:
    void onBandFrequencyChanged (const juce::var& value);
    void onBandCountChanged (const juce::var& value);
    void bringSelectedToFront (const juce::var& value);
    void storeSelectedBand (const juce::var& value);
    void onHoveredBandChanged (const juce::var& value);
    /** Brings tab `band` to the front; a band outside 0..4 is ignored. */
    void bringToFront (int band);

    std::array<SingleBandVisualizer, 5> visualizers;
    int selectedBand = 0;
    bool layoutDirty = false;

    JUCE_DECLARE_NON_COPYABLE (BandVisualizer)
};
