#pragma once

#include "gui/toolkit/Component.h"
#include "gui/toolkit/LeftButtonSlider.h"
#include "gui/toolkit/Transition.h"

class BrDataModel;

namespace gin
{
class Parameter;
}

/** The knob that sets one band's crossover frequency (its upper edge). It
    draws like the section knobs, but its input is a transparent slider in
    hertz over the crossover range, and what it draws follows the editor
    keeper's copy "band_N_gui_high_frequency", so the keeper's corrections
    show on the knob even while the pointer still drags it.

    Each drag with the left button is one host gesture, begun and ended
    directly on the parameter (other buttons move nothing);
    a drag still running when the knob is destroyed (the page rebuilt, the
    band count lowered, the editor closed) ends its gesture then. */
class FrequencySlider : public Component, private TransitionHost
{
public:
    /** A band outside 0..4 selects band 0's parameter. */
    FrequencySlider (BrDataModel& model, int band);
    ~FrequencySlider() override;

    /** The transparent input; its name is the label under the knob. */
    juce::Slider& getSlider() noexcept { return slider; }

    /** Written to "HelpTextId" on mouse enter, also when 0 (the default). */
    void setHelpTextId (int id) noexcept { helpTextId = id; }
    int getHelpTextId() const noexcept { return helpTextId; }

    /** The input's frequency through the parameter's range, 0..1. */
    float getNormalisedValue() const;

    /** The animated knob position, normalised. */
    float getDisplayValue() const noexcept { return transition.current; }
    /** Moves the drawn position without touching the target, so the knob
        glides from there to the band's frequency. */
    void setDisplayValue (float normalised);

    gin::Parameter* getParameter() const noexcept { return parameter; }
    bool isDragging() const noexcept { return dragging; }
    using TransitionHost::isAnimating;

    /** The knob position of a frequency: the crossover mapping of Params
        with the frequency clamped to 21 Hz .. 20 kHz before the logarithm
        (no number reads as the lower end), so the result is finite, 0 at
        20 Hz and never falls as the frequency rises. */
    static float displayPositionOf (float hertz);

    void mouseEnter (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void onDragStart();
    void onSliderValueChange();
    void onDragEnd();
    void onFrequencyChanged (const juce::var& value);
    /** Shows a frequency: the input follows unless it is being dragged, the
        knob glides to it in any case. */
    void showFrequency (float hertz);
    float clampedParameterFrequency() const;

    BrDataModel* model;
    LeftButtonSlider slider;
    bool dragging = false;
    gin::Parameter* parameter;
    LinearTransition transition;
    int helpTextId = 0;

    JUCE_DECLARE_NON_COPYABLE (FrequencySlider)
};
