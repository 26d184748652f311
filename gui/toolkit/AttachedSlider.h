#pragma once

#include "gui/toolkit/GinKnob.h"

class ParameterManager;

/** The invisible input over a knob widget: a gin knob on the parameter,
    filling this component, fully transparent but taking the mouse. */
class AttachedSlider : public juce::Component
{
public:
    AttachedSlider (ParameterManager& manager, const juce::Identifier& parameterId);
    ~AttachedSlider() override;

    gin::Knob& getKnob() noexcept { return knob; }
    /** The bound parameter; null when the identifier names none. */
    gin::Parameter* getParameter() const noexcept { return parameter; }

    void resized() override;

private:
    gin::Knob knob;
    gin::Parameter* parameter;

    JUCE_DECLARE_NON_COPYABLE (AttachedSlider)
};
