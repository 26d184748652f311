/*
 * Shows and switches the solo state of one band, keeping no on/off flag of its own: isSoloed()
 * compares the shared solo parameter with this band each time. A click passes from the transparent
 * button to onClick(), which sets the parameter and leaves the redraw to the callback on the solo
 * property. Since all bands share one value, soloing this band takes the solo from another.
 */
#include "gui/panels/VisualizerSoloButton.h"

#include "core/Parameter.h"
#include "core/ParameterIds.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

VisualizerSoloButton::VisualizerSoloButton (BrDataModel& model_, int band_)
    : Component (model_),
      band (band_),
      model (model_),
      parameter (model_.getParameterManager().getParameter (globalBandSoloId))
{
    addAndMakeVisible (clickArea);
    clickArea.onClick = [this] { onClick(); };
    clickArea.setAlpha (0.0f);
    clickArea.setButtonText ("s");
    // The button covers the whole component, so mouseEnter() hears of the pointer only by
    // listening to it.
    clickArea.addMouseListener (this, true);

    // Another band's solo button or a state load may move the solo band;
    // the look must follow within a tick.
    addCallback (
        globalBandSoloId, [this] (juce::var) { repaint(); }, false);
}

VisualizerSoloButton::~VisualizerSoloButton()
{
    clickArea.removeMouseListener (this);
}

void VisualizerSoloButton::mouseEnter (const juce::MouseEvent&)
{
    model.setProperty (helpTextPropertyId, 9);
}

void VisualizerSoloButton::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const auto colour = isEnabled() ? foregroundColour : disabledColour;
    g.setColour (colour);
    g.drawRect (getLocalBounds().toFloat(), 2.0f);

    const bool on = isSoloed();
    auto textArea = getLocalBounds();
    if (on)
    {
        textArea = { 4, 4, juce::jmax (w - 8, 0), juce::jmax (h - 8, 0) };
        g.fillRect (textArea);
    }

    g.setColour (on ? backgroundColour : colour);
    g.drawText ("s", textArea, juce::Justification::centred, true);
}

void VisualizerSoloButton::resized()
{
    clickArea.setBounds (getLocalBounds());
}

void VisualizerSoloButton::onClick()
{
    if (parameter == nullptr)
        return;

    // For band 2, a click sets 2 when the solo is off or elsewhere, and -1, no band, when it is
    // already 2.
    const float target = isSoloed() ? -1.0f : (float) band;
    auto range = parameter->getRange();
    parameter->setValue (range.convertTo0to1 (target));

    model.setProperty (tooltipId, juce::String ("solo: ") + (parameter->getValue() != 0.0f ? "true" : "false"));
}

bool VisualizerSoloButton::isSoloed() const
{
    // The comparison is exact, so a value between two bands lights neither button.
    return parameter != nullptr && parameter->getClampedPlainValue() == (float) band;
}
