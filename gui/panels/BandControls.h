#pragma once

#include "gui/panels/BandPositionControls.h"
#include "gui/panels/ChorusControls.h"
#include "gui/panels/ControlBox.h"
#include "gui/panels/Header.h"
#include "gui/panels/MidSideControls.h"
#include "gui/panels/SmallVisualizerComponent.h"
#include "gui/toolkit/Component.h"
#include "gui/toolkit/ToggleButtons.h"

class BrDataModel;

using StereoSpreadBox = ControlBox<MidSideControls, &BandParamIds::midSideEnable, &BandParamIds::midSideMix>;
using ChorusBox = ControlBox<ChorusControls, &BandParamIds::chorusEnable, &BandParamIds::chorusMix>;

/** The page of one band, below the visualiser: the band strip, the crossover
    column and the "Stereo Spread" box in the upper row, the "Chorus" box and
    the header under them. A page is built for one band and never rebound;
    the band control panel builds a new one when another band is selected.

    A band enable toggle without bounds stays on the page, never drawn: its
    data-model callback reports every change of the band's enable, from the
    host too, as "Tooltip". */
class BandControls : public Component
{
public:
    /** A band outside 0..4 binds band 0's parameters. */
    BandControls (BrDataModel& model, int band);
    ~BandControls() override;

    ToggleButton& getBandEnableToggle() noexcept { return bandEnableToggle; }
    SmallVisualizerComponent& getStrip() noexcept { return strip; }
    BandPositionControls& getPositionControls() noexcept { return positionControls; }
    StereoSpreadBox& getStereoSpreadBox() noexcept { return stereoSpreadBox; }
    ChorusBox& getChorusBox() noexcept { return chorusBox; }
    Header& getHeader() noexcept { return header; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    ToggleButton bandEnableToggle;
    SmallVisualizerComponent strip;
    BandPositionControls positionControls;
    StereoSpreadBox stereoSpreadBox;
    ChorusBox chorusBox;
    Header header;

    JUCE_DECLARE_NON_COPYABLE (BandControls)
};
