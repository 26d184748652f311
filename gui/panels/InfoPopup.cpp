/*
 * Builds the information page from labels, a logo, a link and a scale chooser, with a centred
 * 400-unit column and the controls in the right corners. The close button is transparent and paint
 * draws its cross, so resized and paint must agree on that corner. Closing goes through a model
 * property.
 */
#include "gui/panels/InfoPopup.h"

#include "core/PluginIdentity.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

#include <BinaryData.h>

#include <string_view>

namespace
{
/** An https address made only of characters that no shell or URL parser
    treats specially: JUCE opens links through a shell command on Linux. */
constexpr bool isPlainHttpsAddress (std::string_view address)
{
    // 8 is the length of the scheme, so an address with nothing after it fails too.
    if (! address.starts_with ("https://") || address.size() == 8)
        return false;

    for (const char c : address.substr (8))
    {
        // A query, a port, a user name or a percent escape fails here, because ?, :, @ and % are
        // not in the list.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
                           || c == '.' || c == '/' || c == '_' || c == '~';
        if (! plain)
            return false;
    }
    return true;
}

static_assert (isPlainHttpsAddress (pluginIdentity::url), "the maker line opens a fixed, plain https address");

juce::String embeddedVersion()
{
    return juce::String::fromUTF8 (BinaryData::VERSION, BinaryData::VERSIONSize);
}
} // namespace

juce::URL InfoPopup::getMakerUrl()
{
    return juce::URL (pluginIdentity::url);
}

InfoPopup::InfoPopup (BrDataModel& model_)
    : Component (model_),
      model (model_),
      closeButton ("x", "x"),
      scaleChooser (model_),
      logo (BinaryData::InfoPopupLogo_svg, {}),
      link ("Zorla Audio 2024", getMakerUrl()),
      versionLabel (embeddedVersion())
{
    addAndMakeVisible (closeButton);
    // Zero alpha hides the button but leaves it clickable.
    closeButton.setAlpha (0.0f);
    closeButton.onClick = [this] { onCloseClicked(); };

    if (auto* drawable = logo.getDrawable())
        addAndMakeVisible (drawable);
    addAndMakeVisible (link);
    addAndMakeVisible (versionLabel);
    addAndMakeVisible (scaleChooser);
}

InfoPopup::~InfoPopup() = default;

void InfoPopup::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour (boxColour);
    g.fillRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 5.0f);

    g.setColour (juce::Colours::white);
    const float cw = juce::jmin (w, 30.0f), ch = juce::jmin (h, 30.0f);
    // At width 600 the cross runs from x 580 to 590 and y 10 to 20, the middle of the button's 575
    // to 595 by 5 to 25.
    const float x0 = w - cw + 10.0f, y0 = 10.0f;
    const float x1 = x0 + juce::jmax (cw - 20.0f, 0.0f), y1 = 10.0f + juce::jmax (ch - 20.0f, 0.0f);
    g.drawLine (x1, y0, x0, y1, 3.0f);
    g.drawLine (x1, y1, x0, y0, 3.0f);
}

void InfoPopup::resized()
{
    const int w = getWidth(), h = getHeight();
    const int cw = juce::jmin (w, 30), ch = juce::jmin (h, 30);
    closeButton.setBounds (w - cw + 5, 5, juce::jmax (cw - 10, 0), juce::jmax (ch - 10, 0));

    constexpr int columnWidth = 400;
    const int x = (w - columnWidth) / 2;
    int y = juce::jmin (h, 20);
    // From here on y + rest stays equal to h, so each row takes at most the height left.
    int rest = h - y;

    const int logoRow = juce::jmin (rest, 100);
    // A row cut short keeps the picture full size and centred on it: at height 80 the row is 60,
    // so the top moves up by 20 to 0.
    if (auto* drawable = logo.getDrawable())
        drawable->setBounds (x + 50, y - (100 - logoRow) / 2, 300, 100);
    y += logoRow;
    rest -= logoRow;

    const auto gap = [&y, &rest] {
        const int g = juce::jmin (rest, 5);
        y += g;
        rest -= g;
    };

    gap();
    const int versionHeight = juce::jmin (rest, 30);
    versionLabel.setBounds (x, y, columnWidth, versionHeight);
    y += versionHeight;
    rest -= versionHeight;

    gap();
    link.setBounds (x, y, columnWidth, juce::jmin (rest, 30));

    scaleChooser.setBounds (w - cw + 7, h - ch + 7, juce::jmax (cw - 14, 0), juce::jmax (ch - 14, 0));
}

void InfoPopup::onCloseClicked()
{
    // Deleting the popup here would destroy the button while its onClick still runs.
    model.setProperty (infoPanelVisibleId, false);
}
