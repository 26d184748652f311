#pragma once

#include "gui/toolkit/Component.h"
#include "gui/toolkit/LeftButton.h"
#include "gui/toolkit/Transition.h"

class BrDataModel;

namespace gin
{
class Parameter;
}

/** An on/off control bound to one boolean parameter. A transparent button
    over the whole control takes the clicks; each left click flips the
    parameter inside one host gesture (a right click or a key does nothing).
    The look follows the parameter only through the data model: the mirrored
    property starts a two-tick animation. The state is reported in "Tooltip"
    ("<id>: true" / "<id>: false") and the help text id is announced in
    "HelpTextId" when the pointer enters. */
class ToggleButtonBase : public Component, private TransitionHost
{
public:
    ToggleButtonBase (BrDataModel& model, const juce::Identifier& parameterId);
    ~ToggleButtonBase() override;

    /** Written to "HelpTextId" on mouse enter; 1 until the owner sets it. */
    void setHelpTextId (int id) noexcept { helpTextId = id; }
    int getHelpTextId() const noexcept { return helpTextId; }

    /** The animated state, 0 (off) to 1 (on). */
    float getDisplayValue() const noexcept { return transition.current; }
    using TransitionHost::isAnimating;

    gin::Parameter* getParameter() const noexcept { return parameter; }

    void mouseEnter (const juce::MouseEvent& event) override;
    void resized() override;

private:
    void onValueChanged (const juce::var& value);
    void onButtonClicked();
    void onTransitionUpdate();

    BrDataModel* model;
    LeftButton<juce::TextButton> inputButton;
    gin::Parameter* parameter;
    int helpTextId = 1;
    ToggleTransition transition;

    JUCE_DECLARE_NON_COPYABLE (ToggleButtonBase)
};

/** A rounded bar blending from the track colour (off) to the accent colour
    (on); grey while disabled. */
class ToggleButton : public ToggleButtonBase
{
public:
    using ToggleButtonBase::ToggleButtonBase;

    void paint (juce::Graphics& g) override;
};

/** The global enable switch: a rail with a thumb that rises by 10 units when
    on. It looks the same enabled or disabled. */
class GlobalEnableButton : public ToggleButtonBase
{
public:
    using ToggleButtonBase::ToggleButtonBase;

    void paint (juce::Graphics& g) override;
};
