#include "gui/panels/ChorusTypeSelector.h"

#include "core/ParameterIds.h"
#include "gui/panels/VisualizerMask.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

ChorusTypeSelector::ChorusTypeSelector (BrDataModel& model, int band)
    : Component (model),
      buttons { ChorusTypeSelectorButton (model, band, ChorusType::velmora),
                ChorusTypeSelectorButton (model, band, ChorusType::ostrine),
                ChorusTypeSelectorButton (model, band, ChorusType::arbeth),
                ChorusTypeSelectorButton (model, band, ChorusType::lunthe) }
{
    for (auto& button : buttons)
        addAndMakeVisible (button);
    addAndMakeVisible (highlight);
    highlight.setInterceptsMouseClicks (false, false);

    addCallback (
        getBandParamIds (band).chorusType, [this] (juce::var value) { onChorusTypeChanged (value); }, true);
}

ChorusTypeSelector::~ChorusTypeSelector()
{
    cancelAllAnimations (false);
}

void ChorusTypeSelector::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (boxHeaderColour);
    g.fillRoundedRectangle (bounds, 5.0f);

    const auto spot = highlight.getBounds().toFloat();
    g.setColour (isEnabled() ? accentColour : disabledColour);
    g.fillRoundedRectangle (spot.getX() + 5.0f, spot.getY() + 5.0f, juce::jmax (spot.getWidth() - 10.0f, 0.0f),
                            juce::jmax (spot.getHeight() - 10.0f, 0.0f), 2.5f);

    // Inner shadow: five overlapping frames inside the edge, darker towards
    // it, inside the panel's rounded outline. Drawn straight onto the panel
    // rather than through an image of the panel's size: an image is blurred
    // when scaled up and has no size to be made at when the panel has none.
    if (w <= 0 || h <= 0)
        return;

    juce::Path outline;
    outline.addRoundedRectangle (bounds, 5.0f);
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (outline);
    for (int i = 0; i < 5; ++i)
    {
        g.setColour (juce::Colour (0x00000000).interpolatedWith (juce::Colour (0x1a000000), (float) i / 10.0f));
        const auto inset = (float) i;
        fillMaskFrame (g, { inset, inset, juce::jmax (bounds.getWidth() - 2.0f * inset, 0.0f),
                            juce::jmax (bounds.getHeight() - 2.0f * inset, 0.0f) });
    }
}

void ChorusTypeSelector::resized()
{
    const int w = getWidth(), h = getHeight();
    const int rowHeight = h / 4;

    int y = 0;
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        if (i > 0)
            y += juce::jmin (h - y, 1);
        const int height = juce::jmin (h - y, rowHeight);
        buttons[i].setBounds (0, y, w, height);
        y += height;
    }

    if (pendingType != -1)
    {
        highlight.setBounds (getButton (pendingType).getBounds());
        pendingType = -1;
    }

    moveHighlight();
}

void ChorusTypeSelector::onChorusTypeChanged (const juce::var& value)
{
    // Values 4 to 15 of the parameter all play the last type.
    selectedType = juce::jlimit (0, 3, varToInt (value));
    moveHighlight();
}

void ChorusTypeSelector::moveHighlight()
{
    const auto target = buttons[(size_t) selectedType].getBounds();
    if (highlight.getBounds() == target)
        return;

    animateComponent (&highlight, target, 1.0f, 50, false, 1.0, 1.0);
}
