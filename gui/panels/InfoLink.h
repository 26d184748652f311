#pragma once

#include "gui/panels/InfoLabel.h"
#include "gui/toolkit/LeftButton.h"

/** An information strip that opens an address in the default web browser
    when clicked: the label covered by a hyperlink button that draws
    nothing. */
class InfoLink : public InfoLabel
{
public:
    InfoLink (const juce::String& linkText, const juce::URL& url);
    ~InfoLink() override;

    const juce::HyperlinkButton& getHyperlink() const noexcept { return hyperlink; }

    void resized() override;

private:
    LeftButton<juce::HyperlinkButton> hyperlink;

    JUCE_DECLARE_NON_COPYABLE (InfoLink)
};
