#include "GuiTestSupport.h"
#include "WidgetTestSupport.h"

#include "gui/panels/InfoPopup.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

namespace
{
struct Popup : guitest::ProcessorFixture
{
    BrDataModel model { processor.parameterManager };
};

TEST_F (Popup, PlacesCrossLogoVersionMakerLineAndScaleChooser)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> close, logo, version, link, chooser;
    };
    const Case cases[] = {
        // The editor's base size.
        { 570,
          300,
          { 545, 5, 20, 20 },
          { 135, 20, 300, 100 },
          { 85, 125, 400, 30 },
          { 85, 160, 400, 30 },
          { 547, 277, 16, 16 } },
        // Narrower than the column: it sticks out equally on both sides.
        { 300,
          300,
          { 275, 5, 20, 20 },
          { 0, 20, 300, 100 },
          { -50, 125, 400, 30 },
          { -50, 160, 400, 30 },
          { 277, 277, 16, 16 } },
        // Narrower than the cross square.
        { 20,
          300,
          { 5, 5, 10, 20 },
          { -140, 20, 300, 100 },
          { -190, 125, 400, 30 },
          { -190, 160, 400, 30 },
          { 7, 277, 6, 16 } },
        // Lower than the top margin: the logo row at the bottom, 0 high, the logo centred on it.
        { 570,
          10,
          { 545, 5, 20, 0 },
          { 135, -40, 300, 100 },
          { 85, 10, 400, 0 },
          { 85, 10, 400, 0 },
          { 547, 7, 16, 0 } },
        // Room for the logo but not for both lines.
        { 570,
          140,
          { 545, 5, 20, 20 },
          { 135, 20, 300, 100 },
          { 85, 125, 400, 15 },
          { 85, 140, 400, 0 },
          { 547, 117, 16, 16 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        InfoPopup popup (model);
        popup.setBounds (0, 0, c.w, c.h);
        ASSERT_NE (popup.getLogo(), nullptr);
        EXPECT_EQ (popup.getCloseButton().getBounds(), c.close);
        EXPECT_EQ (popup.getLogo()->getBounds(), c.logo);
        EXPECT_EQ (popup.getVersionLabel().getBounds(), c.version);
        EXPECT_EQ (popup.getLink().getBounds(), c.link);
        EXPECT_EQ (popup.getScaleChooser().getBounds(), c.chooser);
    }
}

TEST_F (Popup, DrawsTheCrossTheLogoAndTheVersionFromTheEmbeddedResource)
{
    InfoPopup popup (model);
    popup.setBounds (0, 0, 570, 300);
    widgettest::saveEnlargedSnapshot (popup, "info-popup");
    guitest::saveSnapshotIfRequested (widgettest::render (popup), "info-popup-1x");
    const auto image = widgettest::render (popup);

    // The cross from (550, 10) to (560, 20): both diagonals meet in the middle.
    EXPECT_GT (image.getPixelAt (555, 15).getBrightness(), 0.9f);
    EXPECT_GT (image.getPixelAt (551, 11).getBrightness(), 0.8f);
    EXPECT_GT (image.getPixelAt (558, 11).getBrightness(), 0.8f);
    EXPECT_LT (image.getPixelAt (555, 11).getBrightness(), 0.5f) << "between the arms";

    // The logo's letters lie inside its 300 x 100 box, and nowhere else above the lines.
    int inside = 0, outside = 0;
    for (int y = 0; y < 122; ++y)
        for (int x = 0; x < 540; ++x)
            (juce::Rectangle<int> (135, 20, 300, 100).contains (x, y)
                 ? inside
                 : outside) += image.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;
    EXPECT_GT (inside, 200);
    EXPECT_EQ (outside, 0);

    EXPECT_EQ (popup.getVersionLabel().getText(), "1.1.0\r\n");
    const auto strip = image.getPixelAt (90, 130);
    EXPECT_GE (strip.getAlpha(), boxHeaderColour.getAlpha()) << "the dark strip over the box";
    EXPECT_LT (strip.getBrightness(), 0.15f);
    int versionInk = 0;
    for (int x = 85; x < 485; ++x)
        for (int y = 125; y < 155; ++y)
            versionInk += image.getPixelAt (x, y).getBrightness() > 0.8f ? (x < 285 ? -1 : 1) : 0;
    EXPECT_NEAR (versionInk, 0, 12) << "centred: as much text right of the middle as left of it";
    EXPECT_EQ (popup.getLink().getText(), "Zorla Audio 2024");
}

TEST_F (Popup, TheCrossOnlyAsksToCloseAndTheMakerLineLinksToAFixedHttpsAddress)
{
    model.setProperty (infoPanelVisibleId, true);
    InfoPopup popup (model);
    popup.setBounds (0, 0, 570, 300);
    popup.setVisible (true);
    EXPECT_EQ (popup.getCloseButton().getAlpha(), 0.0f);
    EXPECT_EQ (popup.getCloseButton().getButtonText(), "x");
    EXPECT_EQ (popup.getComponentAt (555, 15), &popup.getCloseButton());

    popup.getCloseButton().triggerClick();
    widgettest::flushMessages();
    EXPECT_FALSE ((bool) model.getProperty (infoPanelVisibleId));

    // The line is covered by the link (clicking it would open a browser,
    // which a test does not do): a plain https address, fixed in the code.
    const auto& hyperlink = popup.getLink().getHyperlink();
    EXPECT_EQ (popup.getComponentAt (285, 175), &hyperlink);
    EXPECT_EQ (hyperlink.getBounds(), juce::Rectangle<int> (0, 0, 400, 30));
    EXPECT_EQ (hyperlink.getURL(), InfoPopup::getMakerUrl());
    const auto address = hyperlink.getURL().toString (true);
    EXPECT_TRUE (address.startsWith ("https://")) << address;
    EXPECT_FALSE (address.containsAnyOf ("\"'`$;&|<>\\ \n")) << address;
    EXPECT_EQ (hyperlink.getButtonText(), "") << "draws nothing over the line";
}
} // namespace
