#pragma once

#include "gui/toolkit/Component.h"
#include "gui/toolkit/LeftButton.h"

class BrDataModel;

namespace gin
{
class Parameter;
}

/** A square toggle of one bool parameter in the band strip (band enable,
    mute): an outline, filled while on. A transparent button over it takes
    the left clicks; each flips the parameter inside one host gesture. */
class VisualizerButton : public Component
{
public:
    VisualizerButton (BrDataModel& model, const juce::Identifier& parameterId, const juce::String& text);
    ~VisualizerButton() override;

    /** Written to "HelpTextId" on mouse enter, whatever it is; 0 by default. */
    void setHelpTextId (int id) noexcept { helpTextId = id; }
    int getHelpTextId() const noexcept { return helpTextId; }

    gin::Parameter* getParameter() const noexcept { return parameter; }

    void mouseEnter (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void onClick (const juce::Identifier& parameterId);

    BrDataModel& model;
    gin::Parameter* parameter;
    LeftButton<juce::TextButton> clickArea;
    int helpTextId = 0;

    JUCE_DECLARE_NON_COPYABLE (VisualizerButton)
};
