#include "gui/panels/VisualizerButton.h"

#include "core/Parameter.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

VisualizerButton::VisualizerButton (BrDataModel& model_, const juce::Identifier& parameterId, const juce::String& text)
    : Component (model_), model (model_), parameter (model_.getParameterManager().getParameter (parameterId))
{
    addAndMakeVisible (clickArea);
    clickArea.onClick = [this, parameterId] { onClick (parameterId); };
    clickArea.setAlpha (0.0f);
    clickArea.setButtonText (text);
    clickArea.addMouseListener (this, true);

    // The host or a state load may change the parameter too; the look must
    // follow within a tick, not at the next hover.
    addCallback (
        parameterId, [this] (juce::var) { repaint(); }, false);
}

VisualizerButton::~VisualizerButton()
{
    clickArea.removeMouseListener (this);
}

void VisualizerButton::mouseEnter (const juce::MouseEvent&)
{
    model.setProperty (helpTextPropertyId, helpTextId);
}

void VisualizerButton::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const auto colour = isEnabled() ? foregroundColour : disabledColour;
    g.setColour (colour);
    g.drawRect (getLocalBounds().toFloat(), 2.0f);

    const bool on = parameter != nullptr && parameter->getValue() != 0.0f;
    auto textArea = getLocalBounds();
    if (on)
    {
        textArea = { 4, 4, juce::jmax (w - 8, 0), juce::jmax (h - 8, 0) };
        g.fillRect (textArea);
    }

    g.setColour (on ? backgroundColour : colour);
    g.drawText (clickArea.getButtonText(), textArea, juce::Justification::centred, true);
}

void VisualizerButton::resized()
{
    clickArea.setBounds (getLocalBounds());
}

void VisualizerButton::onClick (const juce::Identifier& parameterId)
{
    if (parameter == nullptr)
        return;

    // The host hears the new value inside the gesture, as from every other
    // control of the editor.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->getValue() == 0.0f ? 1.0f : 0.0f);
    parameter->endChangeGesture();

    model.setProperty (tooltipId, parameterId.toString() + ": " + (parameter->getValue() != 0.0f ? "true" : "false"));
}
