#pragma once

#include "gui/panels/BandControls.h"
#include "gui/panels/InfoPopup.h"
#include "gui/toolkit/Component.h"
#include "gui/toolkit/Transition.h"

#include <memory>

class BrDataModel;

/** The editor's lower area: the page of the selected band or, while
    "InfoPanelVisible" is true, the information popup in its place.

    Its data-model callbacks only record what is wanted; the page is rebuilt
    and the popup made or deleted in the refresh tick, never inside a
    callback (a callback may come from a child that would be deleted under
    it). A page built for another band starts its knobs, crossover sliders
    and chorus highlight where the old page showed them, and they glide to
    the new band's values. */
class BandControlPanel : public Component, private TransitionHost
{
public:
    explicit BandControlPanel (BrDataModel& model);
    ~BandControlPanel() override;

    /** Moves the selection to the highest band left when the count drops
        to or below the band shown. */
    void setBandCount (int count);

    BandControls* getBandControls() const noexcept { return bandControls.get(); }
    InfoPopup* getInfoPopup() const noexcept { return infoPopup.get(); }
    int getDisplayedBand() const noexcept { return displayedBand; }

    void refresh() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** What a page shows, read from the outgoing page and written into the
        incoming one (normalised positions, and the chorus type). */
    struct CarriedPageState
    {
        float highCutPosition = 0.0f;
        float lowCutPosition = 0.0f;
        float lengthValue = 0.0f;
        float feedbackValue = 0.0f;
        float frequencyValue = 0.0f;
        float depthValue = 0.0f;
        int chorusType = 0;
        float balanceValue = 0.0f;
        float panValue = 0.0f;
        float haasValue = 0.0f;
    };

    void rebuildPage (int band);
    void readCarriedState (BandControls& page);
    void writeCarriedState (BandControls& page) const;

    BrDataModel& model;
    CarriedPageState carried;
    std::unique_ptr<BandControls> bandControls;
    std::unique_ptr<InfoPopup> infoPopup;
    int displayedBand = -1;
    int selectedBand = 0;
    bool infoPanelVisible = false;

    JUCE_DECLARE_NON_COPYABLE (BandControlPanel)
};
