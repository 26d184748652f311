#pragma once

#include "gui/toolkit/AttachedSlider.h"
#include "gui/toolkit/Component.h"
#include "gui/toolkit/Transition.h"

#include <functional>

class BrDataModel;

/** A continuous control bound to one parameter. It only draws: an invisible
    gin knob over the whole widget takes the input. What it draws follows the
    parameter through the data model, animated by 0.2 of the range per tick.
    Each mirrored change writes "Tooltip" (by default "<id>: " + the value
    text of the plain value); the pointer entering the widget writes its help
    text id to "HelpTextId" unless that id is 0. */
class SliderBase : public Component, public TransitionHost
{
public:
    using ValueToText = std::function<juce::String (float)>;

    SliderBase (BrDataModel& model, const juce::Identifier& parameterId);
    ~SliderBase() override;

    /** Replaces the value text of all later tooltips (formatTwoDecimals by
        default; an empty function restores that). */
    void setValueToTextFunction (ValueToText function);

    void setLabel (const juce::String& text) { label = text; }
    const juce::String& getLabel() const noexcept { return label; }

    /** Written to "HelpTextId" on mouse enter when not 0; 1 by default. */
    void setHelpTextId (int id) noexcept { helpTextId = id; }
    int getHelpTextId() const noexcept { return helpTextId; }

    /** The animated normalised value that every paint draws. */
    virtual float getDisplayValue() const;
    /** Moves the drawn value without touching the target, so the knob glides
        from there to the parameter's value. */
    void setDisplayValue (float normalised);

    AttachedSlider& getAttachedSlider() noexcept { return attachedSlider; }
    gin::Parameter* getParameter() const noexcept { return attachedSlider.getParameter(); }

    void mouseEnter (const juce::MouseEvent& event) override;
    void resized() override;

private:
    void onValueChanged (const juce::var& value);
    float parameterValue() const;

    BrDataModel* model;
    AttachedSlider attachedSlider;
    LinearTransition transition;
    juce::String label;
    int helpTextId = 1;
    ValueToText valueToText;

protected:
    /** Builds the "Tooltip" text from the new plain value. */
    std::function<juce::String (float)> m_toolTipFunction;

private:
    JUCE_DECLARE_NON_COPYABLE (SliderBase)
};
