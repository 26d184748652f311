/*
 * Links a parameter to an animated drawn value. A change arrives in onValueChanged, which sets the
 * transition's target and writes the tooltip; the transition then moves its current value and
 * repaints, and subclasses draw that value through getDisplayValue.
 */
#include "gui/toolkit/SliderBase.h"

#include "core/Parameter.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/ValueFormatters.h"

SliderBase::SliderBase (BrDataModel& model_, const juce::Identifier& parameterId)
    : Component (model_),
      model (&model_),
      attachedSlider (model_.getParameterManager(), parameterId),
      valueToText (formatTwoDecimals)
{
    // Name and value text are looked up at each call, so a later setName or setValueToTextFunction
    // shows in the next tooltip.
    m_toolTipFunction = [this] (float value) { return getName() + ": " + valueToText (value); };

    attachedSlider.addMouseListener (this, true);
    setName (parameterId.toString());
    addAndMakeVisible (attachedSlider);

    // Current and target start equal, so a new control shows its value at once instead of gliding
    // up from 0.
    transition.current = transition.target = parameterValue();
    transition.stepSize = 0.2f;
    transition.onUpdate = [this] { repaint(); };

    addCallback (
        parameterId, [this] (juce::var value) { onValueChanged (value); }, false);

    transition.target = parameterValue();
    addTransition (&transition);
}

SliderBase::~SliderBase()
{
    attachedSlider.removeMouseListener (this);
}

void SliderBase::setValueToTextFunction (ValueToText function)
{
    valueToText = function ? std::move (function) : ValueToText (formatTwoDecimals);
}

float SliderBase::getDisplayValue() const
{
    return transition.current;
}

void SliderBase::setDisplayValue (float normalised)
{
    transition.current = normalised;
    addTransition (&transition);
}

void SliderBase::mouseEnter (const juce::MouseEvent&)
{
    if (helpTextId != 0)
        model->setProperty (helpTextPropertyId, helpTextId);
}

void SliderBase::resized()
{
    attachedSlider.setBounds (getLocalBounds());
}

void SliderBase::onValueChanged (const juce::var& value)
{
    // The target is the parameter's normalised value, while the tooltip below gets the plain value
    // from the callback.
    transition.target = parameterValue();
    addTransition (&transition);

    if (m_toolTipFunction)
        model->setProperty (tooltipId, m_toolTipFunction ((float) value));
}

float SliderBase::parameterValue() const
{
    const auto* parameter = getParameter();
    return parameter != nullptr ? parameter->getValue() : 0.0f;
}
