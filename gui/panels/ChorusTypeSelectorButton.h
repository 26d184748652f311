#pragma once

#include "gui/toolkit/Component.h"

class BrDataModel;

/** The four chorus types, in the order of the "chorus_type" values. */
enum class ChorusType : int
{
    velmora = 0,
    ostrine = 1,
    arbeth = 2,
    lunthe = 3,
};

/** One chorus type's row in the type selector: its name in white, nothing
    behind it (the selector draws the panel and the highlight). A left press
    sets the band's "chorus_type" to this type inside one host gesture. */
class ChorusTypeSelectorButton : public Component
{
public:
    ChorusTypeSelectorButton (BrDataModel& model, int band, ChorusType type);
    ~ChorusTypeSelectorButton() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    BrDataModel& model;
    ChorusType type;
    int band;

    JUCE_DECLARE_NON_COPYABLE (ChorusTypeSelectorButton)
};
