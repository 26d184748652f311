/*
 * Lays an untitled hyperlink over the whole label, whose inherited paint supplies the visible
 * text.
 */
#include "gui/panels/InfoLink.h"

InfoLink::InfoLink (const juce::String& linkText, const juce::URL& url)
    : InfoLabel (linkText), hyperlink (juce::String(), url)
{
    addAndMakeVisible (hyperlink);
}

InfoLink::~InfoLink() = default;

void InfoLink::resized()
{
    hyperlink.setBounds (getLocalBounds());
}
