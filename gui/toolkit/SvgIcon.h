#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** One SVG image, parsed once into a drawable. */
class SvgIcon
{
public:
    /** Parses the zero-terminated SVG text; text that is no SVG leaves the
        icon without a drawable. */
    SvgIcon (const char* svgText, const juce::String& name);

    /** The drawable, or null when the text did not parse. */
    const juce::Drawable* getDrawable() const noexcept { return drawable.get(); }
    /** The drawable, for showing it as a child component; null as above. */
    juce::Drawable* getDrawable() noexcept { return drawable.get(); }

    /** Draws the image scaled uniformly to fit the area and centred. */
    void drawWithin (juce::Graphics& g, juce::Rectangle<float> area) const;

    const juce::String& getName() const noexcept { return name; }

private:
    juce::String name;
    std::unique_ptr<juce::XmlElement> xml;
    std::unique_ptr<juce::Drawable> drawable;
};
