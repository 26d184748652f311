#pragma once

#include "gui/panels/InfoLabel.h"
#include "gui/panels/InfoLink.h"
#include "gui/toolkit/Component.h"
#include "gui/toolkit/LeftButton.h"
#include "gui/toolkit/ScaleCbx.h"
#include "gui/toolkit/SvgIcon.h"

class BrDataModel;

/** The information popup, shown in place of the band page: the logo, the
    version, the maker line (a link to the maker's site) and the scale
    chooser in the lower right corner; the cross in the upper right only
    asks for it to close ("InfoPanelVisible" = false), and the band control
    panel deletes it in the next tick. */
class InfoPopup : public Component
{
public:
    explicit InfoPopup (BrDataModel& model);
    ~InfoPopup() override;

    /** The maker's site, which the maker line opens. A fixed address: it is
        handed to the system's browser launcher, so it never comes from a
        state, a program, the settings or any other input. */
    static juce::URL getMakerUrl();

    juce::Button& getCloseButton() noexcept { return closeButton; }
    ScaleCbx& getScaleChooser() noexcept { return scaleChooser; }
    juce::Drawable* getLogo() noexcept { return logo.getDrawable(); }
    InfoLink& getLink() noexcept { return link; }
    InfoLabel& getVersionLabel() noexcept { return versionLabel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void onCloseClicked();

    BrDataModel& model;
    LeftButton<juce::TextButton> closeButton;
    ScaleCbx scaleChooser;
    SvgIcon logo;
    InfoLink link;
    InfoLabel versionLabel;

    JUCE_DECLARE_NON_COPYABLE (InfoPopup)
};
