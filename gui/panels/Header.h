#pragma once

#include "gui/toolkit/Component.h"

class BrDataModel;

/** The logo box in the band page's lower right; a press with any button
    asks for the information popup ("InfoPanelVisible" = true), which the
    band control panel shows in the next tick. */
class Header : public Component
{
public:
    explicit Header (BrDataModel& model);
    ~Header() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    BrDataModel& model;

    JUCE_DECLARE_NON_COPYABLE (Header)
};
