#pragma once

#include "core/Parameter.h"
#include "gui/toolkit/GinLookAndFeel.h"
#include "gui/toolkit/LeftButtonSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace gin
{
/** A rotary control bound to one parameter. Its inner slider works on the
    parameter's normalised value and fills the whole control; dragging, the
    mouse wheel and a double click (back to the default) move the parameter
    with the host told. Only the left button moves it: a right click sends
    the host nothing.

    Gestures: a user action opens one counted gesture on the parameter when
    it first changes the value, and closes it when the action ends, so a click
    that moves nothing sends the host nothing and every value sent lies inside
    exactly one gesture. A gesture still open when the control is destroyed
    (the editor closed or the page rebuilt during a drag) is closed then, so
    the host never stays in touch mode.

    Parameter changes from elsewhere reach the slider through the parameter's
    asynchronous listener, except while the user drags it. */
class Knob : public juce::Component, public Parameter::ParameterListener
{
public:
    explicit Knob (Parameter* parameter);
    ~Knob() override;

    /** The inner slider, for its style, drag sensitivity and wheel switch. */
    juce::Slider& getSlider() noexcept { return slider; }
    Parameter* getParameter() const noexcept { return parameter; }
    bool isGestureOpen() const noexcept { return gestureOpen; }

    void resized() override;
    void parameterUpdated (Parameter* changed) override;

private:
    void onDragStart();
    void onValueChange();
    void onDragEnd();
    void endGesture();
    void showParameterValue();

    Parameter* parameter;
    juce::SharedResourcePointer<CopperLookAndFeel> lookAndFeel;
    LeftButtonSlider slider;
    bool dragging = false;
    bool gestureOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
} // namespace gin
