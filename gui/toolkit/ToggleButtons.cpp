#include "gui/toolkit/ToggleButtons.h"

#include "core/Parameter.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/SvgCache.h"
#include "gui/toolkit/Theme.h"

ToggleButtonBase::ToggleButtonBase (BrDataModel& model_, const juce::Identifier& parameterId)
    : Component (model_), model (&model_), parameter (model_.getParameterManager().getParameter (parameterId))
{
    transition.current = parameter != nullptr && parameter->getValue() != 0.0f ? 1.0f : 0.0f;
    transition.target = 0.0f;
    transition.stepSize = 0.5f;

    inputButton.addMouseListener (this, true);

    // Named before the first callback, so the tooltip written at once
    // already carries the identifier.
    setName (parameterId.toString());
    addCallback (
        parameterId, [this] (juce::var value) { onValueChanged (value); }, true);
    // The button hears the control's own pointer events as well; a click
    // still fires once, since a button clicks only on the release that ends
    // its pressed state.
    addMouseListener (&inputButton, true);

    addAndMakeVisible (inputButton);
    inputButton.setAlpha (0.0f);

    inputButton.onClick = [this] { onButtonClicked(); };
    transition.onUpdate = [this] { onTransitionUpdate(); };
}

ToggleButtonBase::~ToggleButtonBase()
{
    removeMouseListener (&inputButton);
    inputButton.removeMouseListener (this);
}

void ToggleButtonBase::mouseEnter (const juce::MouseEvent&)
{
    model->setProperty (helpTextPropertyId, helpTextId);
}

void ToggleButtonBase::resized()
{
    inputButton.setBounds (getLocalBounds());
}

void ToggleButtonBase::onValueChanged (const juce::var&)
{
    // The state is read from the parameter itself, not from the property.
    if (parameter == nullptr)
        return;

    // Read once: the audio thread may move the parameter meanwhile, and the
    // look and the tooltip must show the same state.
    const bool on = parameter->getValue() != 0.0f;
    transition.target = on ? 1.0f : 0.0f;
    addTransition (&transition);

    model->setProperty (tooltipId, getName() + ": " + (on ? "true" : "false"));
}

void ToggleButtonBase::onButtonClicked()
{
    if (parameter == nullptr)
        return;

    parameter->beginUserAction();
    parameter->setPlainValueNotifyingHost (parameter->getClampedPlainValue() > 0.0f ? 0.0f : 1.0f);
    parameter->endUserAction();
}

void ToggleButtonBase::onTransitionUpdate()
{
    repaint();
}

void ToggleButton::paint (juce::Graphics& g)
{
    const auto colour = isEnabled() ? trackColour.interpolatedWith (accentColour, getDisplayValue()) : disabledColour;
    g.setColour (colour);
    g.fillRoundedRectangle (7.0f, 7.0f, (float) juce::jmax (0, getWidth() - 14),
                            (float) juce::jmax (0, getHeight() - 14), 5.0f);
}

void GlobalEnableButton::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    SvgCache::drawImage (globalEnableRailImage, g, { 0.0f, 0.0f, width, height });
    SvgCache::drawImage (globalEnableThumbImage, g, { 0.0f, -10.0f * getDisplayValue(), width, height });
}
