#include "gui/toolkit/SvgIcon.h"

SvgIcon::SvgIcon (const char* svgText, const juce::String& name_)
    : name (name_), xml (juce::parseXML (juce::String::fromUTF8 (svgText != nullptr ? svgText : "")))
{
    if (xml != nullptr)
        drawable = juce::Drawable::createFromSVG (*xml);
}

void SvgIcon::drawWithin (juce::Graphics& g, juce::Rectangle<float> area) const
{
    // Drawable::drawWithin fits the drawing's content bounds; every image
    // holds an invisible rectangle over its view box, so that is the box.
    if (drawable != nullptr)
        drawable->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
}
