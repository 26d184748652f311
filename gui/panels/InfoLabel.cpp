/*
 * Fills its bounds and centres its stored text on them, shortening a line too wide with an
 * ellipsis.
 */
#include "gui/panels/InfoLabel.h"

#include "gui/toolkit/Theme.h"

InfoLabel::InfoLabel (const juce::String& text_) : text (text_) {}

InfoLabel::~InfoLabel() = default;

void InfoLabel::paint (juce::Graphics& g)
{
    g.fillAll (boxHeaderColour);
    g.setColour (juce::Colours::white);
    g.drawText (text, getLocalBounds().toFloat(), juce::Justification::centred, true);
}
