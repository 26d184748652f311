/*
 * Filters mouse events before juce::Slider sees them; a press decides for the drag and release
 * that follow it.
 */
#include "gui/toolkit/LeftButtonSlider.h"

#include "gui/toolkit/KeyboardFocus.h"

LeftButtonSlider::LeftButtonSlider()
{
    keepKeysWithHost (*this);
}

LeftButtonSlider::LeftButtonSlider (SliderStyle style, TextEntryBoxPosition textBoxPosition)
    : juce::Slider (style, textBoxPosition)
{
    keepKeysWithHost (*this);
}

void LeftButtonSlider::mouseDown (const juce::MouseEvent& event)
{
    ignoringPress = ! event.mods.isLeftButtonDown();
    if (! ignoringPress)
        juce::Slider::mouseDown (event);
}

void LeftButtonSlider::mouseDrag (const juce::MouseEvent& event)
{
    if (! ignoringPress)
        juce::Slider::mouseDrag (event);
}

void LeftButtonSlider::mouseUp (const juce::MouseEvent& event)
{
    if (! ignoringPress)
        juce::Slider::mouseUp (event);
    // Cleared only after the test above, so the release of an ignored press is ignored too.
    ignoringPress = false;
}

void LeftButtonSlider::mouseDoubleClick (const juce::MouseEvent& event)
{
    // JUCE sends the double click after the release, when ignoringPress is already false, so it
    // needs its own test.
    if (event.mods.isLeftButtonDown())
        juce::Slider::mouseDoubleClick (event);
}
