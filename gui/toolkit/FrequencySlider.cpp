#include "gui/toolkit/FrequencySlider.h"

#include "core/ParameterIds.h"
#include "core/Params.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/DrawSlider.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

#include <cmath>

FrequencySlider::FrequencySlider (BrDataModel& model_, int band)
    : Component (model_),
      model (&model_),
      parameter (model_.getParameterManager().getParameter (getBandParamIds (band).highFrequency))
{
    jassert (parameter != nullptr);

    transition.current = transition.target = parameter != nullptr ? parameter->getValue() : 0.0f;
    transition.stepSize = 0.2f;
    transition.onUpdate = [this] { repaint(); };

    slider.setNormalisableRange (Params::getFrequencyNormalisableRange<double>());

    addCallback (
        getGuiHighFrequencyId (band), [this] (juce::var value) { onFrequencyChanged (value); }, false);

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.onDragStart = [this] { onDragStart(); };
    slider.onValueChange = [this] { onSliderValueChange(); };
    slider.onDragEnd = [this] { onDragEnd(); };
    addAndMakeVisible (slider);

    showFrequency (clampedParameterFrequency());

    slider.setAlpha (0.0f);
    slider.addMouseListener (this, true);
}

FrequencySlider::~FrequencySlider()
{
    slider.removeMouseListener (this);

    // A slider destroyed during a drag reports the drag's end from inside its
    // own destructor, when this knob is already gone: the knob ends the
    // gesture itself and leaves the slider nothing to call.
    slider.onDragStart = nullptr;
    slider.onValueChange = nullptr;
    slider.onDragEnd = nullptr;
    if (dragging && parameter != nullptr)
        parameter->endChangeGesture();
}

float FrequencySlider::getNormalisedValue() const
{
    if (parameter == nullptr)
        return 0.0f;

    const auto normalised = parameter->getRange().convertTo0to1 ((float) slider.getValue());
    return std::isfinite (normalised) ? juce::jlimit (0.0f, 1.0f, normalised) : 0.0f;
}

void FrequencySlider::setDisplayValue (float normalised)
{
    transition.current = normalised;
    addTransition (&transition);
}

float FrequencySlider::displayPositionOf (float hertz)
{
    // Below 21 Hz the logarithm of (f - 20) turns negative and its square
    // would rise again (or be no number below 20 Hz): everything up to 21 Hz
    // shows at the knob's lower end, which the range gives for 20 and 21 Hz.
    if (! (hertz > 21.0f))
        return 0.0f;

    return Params::frequencyConvertTo0To1 (juce::jmin (hertz, 20000.0f));
}

void FrequencySlider::mouseEnter (const juce::MouseEvent&)
{
    model->setProperty (helpTextPropertyId, helpTextId);
}

void FrequencySlider::paint (juce::Graphics& g)
{
    drawSlider (g, getLocalBounds().toFloat(), transition.current, slider.getName(),
                isEnabled() ? accentColour : disabledColour);
}

void FrequencySlider::resized()
{
    slider.setBounds (getLocalBounds());
}

void FrequencySlider::onDragStart()
{
    if (parameter != nullptr)
        parameter->beginChangeGesture();
    dragging = true;
}

void FrequencySlider::onSliderValueChange()
{
    if (parameter == nullptr)
        return;

    const auto normalised = (float) slider.valueToProportionOfLength (slider.getValue());
    if (std::isfinite (normalised))
        parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
    // The knob does not move here: the new value comes back through the
    // data model, corrected by the keeper when it has to be.
}

void FrequencySlider::onDragEnd()
{
    if (parameter != nullptr)
        parameter->endChangeGesture();
    dragging = false;

    // The input jumps to what the parameter holds now (the keeper may have
    // moved it away from where the pointer left it).
    showFrequency (clampedParameterFrequency());
}

void FrequencySlider::onFrequencyChanged (const juce::var& value)
{
    showFrequency ((float) (double) value);
}

void FrequencySlider::showFrequency (float hertz)
{
    const auto shown = std::isnan (hertz) ? 20.0f : juce::jlimit (20.0f, 20000.0f, hertz);
    if (! dragging && ! (slider.getValue() == (double) shown))
        slider.setValue ((double) shown, juce::dontSendNotification);

    transition.target = displayPositionOf (shown);
    addTransition (&transition);
}

float FrequencySlider::clampedParameterFrequency() const
{
    return parameter != nullptr ? parameter->getClampedPlainValue() : 20.0f;
}
