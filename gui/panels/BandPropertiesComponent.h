#pragma once

#include "gui/toolkit/Component.h"

#include <bitset>

class BrDataModel;

/** Base of the views of one band (its button in the band selector and its
    tab over the spectrum): mirrors the band's state from the data model,
    turns the pointer into "GlobalHoveredBand" and "GlobalSelectedBand" (a
    left press selects the band while it is below the band count), and
    gives both painters their colours and the hatch of a muted band.
    Message thread only. */
class BandPropertiesComponent : public Component
{
public:
    BandPropertiesComponent (BrDataModel& model, int band);
    ~BandPropertiesComponent() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;

    int getBand() const noexcept { return band; }

    /** The band's colour while the band and the plug-in are enabled, else
        disabledColour. */
    juce::Colour getFillColour() const;
    /** bandMix x globalMix x 0.65 + 0.1 on the fill colour. */
    juce::Colour getStrongColour() const;
    /** The fill colour with alpha 0x26. */
    juce::Colour getFaintColour() const;
    /** White when hovered, else the (opaque) fill colour when selected,
        else transparent black. */
    juce::Colour getOutlineColour() const;

    /** 45-degree lines every 5 units in the strong colour over a clear
        image of the component's size; a null image when the component has
        no area, so that nothing tiles an empty image. */
    juce::Image makeHatchImage() const;

protected:
    BrDataModel& model;
    const int band;
    int bandCount = 0;
    juce::Colour bandColour;
    int hoveredBand = -1;
    int selectedBand = -1;
    float bandMix = 0.0f;
    float globalMix = 0.0f;
    bool globalEnabled = true;
    bool muted = false;
    bool soloed = false;
    bool anySolo = false;
    std::bitset<5> enableMask;

private:
    void onBandCountChanged (const juce::var& value);
    void onSelectedBandChanged (const juce::var& value);
    void repaintOnSelectedBand (const juce::var& value);
    void onHoveredBandChanged (const juce::var& value);
    void repaintOnHoveredBand (const juce::var& value);
    void onBandEnableStateChanged (const juce::var& value);
    void onBandMixChanged (const juce::var& value);
    void repaintOnBandMix (const juce::var& value);
    void onGlobalMixChanged (const juce::var& value);
    void repaintOnGlobalMix (const juce::var& value);
    void onGlobalEnableChanged (const juce::var& value);
    void onBandMuteChanged (const juce::var& value);
    void onSoloBandChanged (const juce::var& value);
    void onSoloStateChanged (const juce::var& value);

    JUCE_DECLARE_NON_COPYABLE (BandPropertiesComponent)
};
