/*
 * Keeps a transparent knob stretched over the component, so that it gets the mouse without being
 * seen.
 */
#include "gui/toolkit/AttachedSlider.h"

#include "core/ParameterManager.h"

// parameter is read from knob, which must be constructed first.
AttachedSlider::AttachedSlider (ParameterManager& manager, const juce::Identifier& parameterId)
    : knob (manager.getParameter (parameterId)), parameter (knob.getParameter())
{
    addAndMakeVisible (knob);
    knob.setAlpha (0.0f);
}

AttachedSlider::~AttachedSlider() = default;

void AttachedSlider::resized()
{
    knob.setBounds (getLocalBounds());
}
