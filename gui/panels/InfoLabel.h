#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A dark strip of the information popup holding one line of centred white
    text. */
class InfoLabel : public juce::Component
{
public:
    explicit InfoLabel (const juce::String& text);
    ~InfoLabel() override;

    const juce::String& getText() const noexcept { return text; }

    void paint (juce::Graphics& g) override;

private:
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE (InfoLabel)
};
