#include "gui/toolkit/GinKnob.h"

namespace gin
{
Knob::Knob (Parameter* parameter_)
    : parameter (parameter_), slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)
{
    jassert (parameter != nullptr);

    slider.setLookAndFeel (&lookAndFeel.get());
    slider.setRange (0.0, 1.0, 0.0);
    slider.setPopupMenuEnabled (false);
    if (parameter != nullptr)
    {
        slider.setDoubleClickReturnValue (true, juce::jlimit (0.0, 1.0, (double) parameter->getDefaultValue()));
        showParameterValue();
        parameter->addListener (this);
    }

    slider.onDragStart = [this] { onDragStart(); };
    slider.onValueChange = [this] { onValueChange(); };
    slider.onDragEnd = [this] { onDragEnd(); };
    addAndMakeVisible (slider);
}

Knob::~Knob()
{
    // A slider destroyed during a drag reports the drag's end from inside its
    // own destructor; this control is gone by then, so it ends the gesture
    // itself and leaves the slider nothing to call.
    slider.onDragStart = nullptr;
    slider.onValueChange = nullptr;
    slider.onDragEnd = nullptr;
    endGesture();

    if (parameter != nullptr)
        parameter->removeListener (this);

    slider.setLookAndFeel (nullptr);
}

void Knob::resized()
{
    slider.setBounds (getLocalBounds());
}

void Knob::parameterUpdated (Parameter*)
{
    if (! dragging)
        showParameterValue();
}

void Knob::onDragStart()
{
    dragging = true;
}

void Knob::onValueChange()
{
    if (parameter == nullptr)
        return;

    if (! gestureOpen)
    {
        parameter->beginUserAction();
        gestureOpen = true;
    }

    const auto normalised = juce::jlimit (0.0f, 1.0f, (float) slider.getValue());
    parameter->setPlainValueNotifyingHost (parameter->getRange().convertFrom0to1 (normalised));

    // JUCE reports every user change between a drag start and end; a change
    // outside one still gets a gesture of its own.
    if (! dragging)
        endGesture();
}

void Knob::onDragEnd()
{
    dragging = false;
    endGesture();
    showParameterValue();
}

void Knob::endGesture()
{
    if (! gestureOpen)
        return;

    gestureOpen = false;
    if (parameter != nullptr)
        parameter->endUserAction();
}

void Knob::showParameterValue()
{
    if (parameter != nullptr)
        slider.setValue (parameter->getValue(), juce::dontSendNotification);
}
} // namespace gin
