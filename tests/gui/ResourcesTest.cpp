// The embedded resource table: every file resolves by name, the vector images
// parse and fit by their view boxes, the back-plate layers decode at twice the
// editor's size and the font loads as a typeface.

#include <BinaryData.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// One expected row of the table. The data pointer is the address of the embedded array itself, so
// a lookup can be checked for identity and not only for equal content.
struct ResourceEntry
{
    const char* name;
    const char* fileName;
    const char* data;
    int size;
};

// Table order is the order code and the lookups rely on.
const ResourceEntry resourceTable[] = {
    { "VERSION", "VERSION", BinaryData::VERSION, BinaryData::VERSIONSize },
    { "JupiteroidRegular_ttf", "Jupiteroid-Regular.ttf", BinaryData::JupiteroidRegular_ttf,
      BinaryData::JupiteroidRegular_ttfSize },
    { "GlobalMixSlider_svg", "GlobalMixSlider.svg", BinaryData::GlobalMixSlider_svg,
      BinaryData::GlobalMixSlider_svgSize },
    { "GlobalMixSliderBackground_svg", "GlobalMixSliderBackground.svg", BinaryData::GlobalMixSliderBackground_svg,
      BinaryData::GlobalMixSliderBackground_svgSize },
    { "MainLogo_svg", "MainLogo.svg", BinaryData::MainLogo_svg, BinaryData::MainLogo_svgSize },
    { "InfoPopupLogo_svg", "InfoPopupLogo.svg", BinaryData::InfoPopupLogo_svg, BinaryData::InfoPopupLogo_svgSize },
    { "Slider_svg", "Slider.svg", BinaryData::Slider_svg, BinaryData::Slider_svgSize },
    { "SliderBackground_svg", "SliderBackground.svg", BinaryData::SliderBackground_svg,
      BinaryData::SliderBackground_svgSize },
    { "GlobalEnableRail_svg", "GlobalEnableRail.svg", BinaryData::GlobalEnableRail_svg,
      BinaryData::GlobalEnableRail_svgSize },
    { "GlobalEnableThumb_svg", "GlobalEnableThumb.svg", BinaryData::GlobalEnableThumb_svg,
      BinaryData::GlobalEnableThumb_svgSize },
    { "BackPlateLayer0_png", "BackPlateLayer0.png", BinaryData::BackPlateLayer0_png,
      BinaryData::BackPlateLayer0_pngSize },
    { "BackPlateLayer1_png", "BackPlateLayer1.png", BinaryData::BackPlateLayer1_png,
      BinaryData::BackPlateLayer1_pngSize },
    { "BackPlateGraphic_png", "BackPlateGraphic.png", BinaryData::BackPlateGraphic_png,
      BinaryData::BackPlateGraphic_pngSize },
};

// What one vector image must declare. Width and height stay text because they are compared with
// the raw attributes, unit included, while the view box is compared with the bounds of the parsed
// drawable.
struct SvgEntry
{
    const char* name;
    const char* width;
    const char* height;
    juce::Rectangle<float> viewBox;
};

// The unit does not scale the drawing: an image declared 30mm wide must still come out with bounds
// 30 units wide.
const SvgEntry svgTable[] = {
    { "GlobalMixSlider_svg", "30mm", "30mm", { 0, 0, 30, 30 } },
    { "GlobalMixSliderBackground_svg", "30mm", "30mm", { 0, 0, 30, 30 } },
    { "MainLogo_svg", "326", "175", { 0, 0, 326, 175 } },
    { "InfoPopupLogo_svg", "300", "100", { 0, 0, 300, 100 } },
    { "Slider_svg", "100mm", "100mm", { 0, 0, 100, 100 } },
    { "SliderBackground_svg", "100mm", "100mm", { 0, 0, 100, 100 } },
    { "GlobalEnableRail_svg", "30mm", "40mm", { 0, 0, 30, 40 } },
    { "GlobalEnableThumb_svg", "30mm", "40mm", { 0, 0, 30, 40 } },
};

const char* const backPlateLayers[] = { "BackPlateLayer0_png", "BackPlateGraphic_png", "BackPlateLayer1_png" };

// An unknown name gives an empty string, which then fails to parse as XML, so a missing file shows
// up at the null check after the parse.
juce::String textOf (const char* resourceName)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceName, size);
    return data == nullptr ? juce::String() : juce::String::fromUTF8 (data, size);
}

// Null stands both for an unknown name and for data that cannot be read as an image, so callers
// check it or, as renderFitted does, draw nothing.
std::unique_ptr<juce::Drawable> drawableOf (const char* resourceName)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceName, size);
    return data == nullptr ? nullptr : juce::Drawable::createFromImageData (data, (size_t) size);
}

/** Draws a resource the way the image cache does: fitted and centred. */
juce::Image renderFitted (const char* resourceName, int width, int height, juce::Point<float> offset = {})
{
    // Cleared to transparent, so any alpha measured afterwards comes from the resource alone. A
    // resource that fails to load leaves the image blank and its coverage total at 0.
    juce::Image image (juce::Image::ARGB, width, height, true);
    if (auto drawable = drawableOf (resourceName))
    {
        juce::Graphics g (image);
        // The offset moves the target rectangle and not the image, so whatever is pushed past an
        // edge is cut off. The centred placement keeps the proportions.
        drawable->drawWithin (g, juce::Rectangle<float> ((float) width, (float) height) + offset,
                              juce::RectanglePlacement::centred, 1.0f);
    }
    return image;
}

/** Alpha-weighted centre and the box around the clearly visible pixels. */
struct Coverage
{
    // Weighted over all pixels, faint ones included, whereas the box below counts only pixels
    // above a threshold. Without any alpha it stays at 0, 0.
    juce::Point<float> centroid;
    juce::Rectangle<int> visible;
    double total = 0.0;
};

Coverage coverageOf (const juce::Image& image)
{
    Coverage c;
    double sx = 0.0, sy = 0.0;
    // The limits start inverted, so the first visible pixel sets all four, and right staying below
    // left means that none was found.
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto alpha = image.getPixelAt (x, y).getAlpha();
            c.total += alpha;
            // Pixels are weighed at their centres. A symmetric drawing 200 wide then balances at
            // exactly 100, which is side / 2; without the half it would be 99.5.
            sx += alpha * (x + 0.5);
            sy += alpha * (y + 0.5);
            // Above 64 of 255, so faint edge pixels do not widen the box.
            if (alpha > 0x40)
            {
                left = juce::jmin (left, x);
                top = juce::jmin (top, y);
                right = juce::jmax (right, x);
                bottom = juce::jmax (bottom, y);
            }
        }
    // A blank image would otherwise divide by zero.
    if (c.total > 0.0)
        c.centroid = { (float) (sx / c.total), (float) (sy / c.total) };
    // Right and bottom are the last pixels inside, hence the one added: columns 3 to 7 make a
    // width of 5.
    if (right >= left)
        c.visible = { left, top, right - left + 1, bottom - top + 1 };
    return c;
}

class ResourcesTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so JUCE is started before and shut down after
    // every one of them.
    juce::ScopedJuceInitialiser_GUI gui;
};

TEST_F (ResourcesTest, EveryResourceResolvesByNameInTableOrder)
{
    // Fatal on a mismatch, because the loop indexes the generated lists with positions taken from
    // this table and a longer table would read past their end.
    ASSERT_EQ (BinaryData::namedResourceListSize, (int) std::size (resourceTable));

    for (size_t i = 0; i < std::size (resourceTable); ++i)
    {
        const auto& entry = resourceTable[i];
        SCOPED_TRACE (entry.name);

        EXPECT_STREQ (BinaryData::namedResourceList[i], entry.name);
        EXPECT_STREQ (BinaryData::originalFilenames[i], entry.fileName);
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (entry.name), entry.fileName);

        // Starts at a value no resource can have, so the size check below proves that the lookup
        // wrote it.
        int size = -1;
        // Both sides are char pointers, so this compares addresses: the lookup must hand out the
        // embedded array and no copy.
        EXPECT_EQ (BinaryData::getNamedResource (entry.name, size), entry.data);
        EXPECT_EQ (size, entry.size);
        // With a size of 0 the terminator check below could pass on an empty resource.
        ASSERT_GT (entry.size, 0);
        // The data carries one terminating zero beyond its size, so text resources read as C strings.
        EXPECT_EQ (entry.data[entry.size], '\0');
    }
}

TEST_F (ResourcesTest, UnknownNamesResolveToNothing)
{
    // Most of these are near misses of a real entry: a different case, the file name in place of
    // the symbol, a trailing blank. The lookup must match the symbol name exactly.
    for (const char* name : { "slider_svg", "SLIDER_SVG", "Slider.svg", "Slider_svg ", "", "Missing_png" })
    {
        SCOPED_TRACE (name);
        int size = -1;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr);
        // The size is reset to 0 on failure, so a caller that looks only at the size reads no
        // bytes.
        EXPECT_EQ (size, 0);
        EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (name), nullptr);
    }

    int size = -1;
    EXPECT_EQ (BinaryData::getNamedResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST_F (ResourcesTest, VersionTextKeepsItsLineEnd)
{
    // Five characters of version and the two of the line end make 7. A file saved with a bare line
    // feed would give 6, and code that compares or shows the text has to allow for the line end.
    EXPECT_EQ (BinaryData::VERSIONSize, 7);
    EXPECT_EQ (juce::String (BinaryData::VERSION), juce::String ("1.1.0\r\n"));
}

TEST_F (ResourcesTest, SvgImagesParseAndFitByTheirViewBoxes)
{
    for (const auto& entry : svgTable)
    {
        SCOPED_TRACE (entry.name);

        // The editor refuses documents with a DOCTYPE (entity expansion), so none may carry one.
        const auto text = textOf (entry.name);
        EXPECT_FALSE (text.containsIgnoreCase ("<!DOCTYPE"));

        const auto xml = juce::XmlDocument::parse (text);
        // Fatal, since the checks below dereference the document.
        ASSERT_NE (xml, nullptr);
        EXPECT_TRUE (xml->hasTagName ("svg"));
        EXPECT_EQ (xml->getStringAttribute ("width"), entry.width);
        EXPECT_EQ (xml->getStringAttribute ("height"), entry.height);

        const auto drawable = drawableOf (entry.name);
        ASSERT_NE (drawable, nullptr);

        // Drawing fits the content bounds, so they must be the view box itself
        // for rotation and placement to work on the view box's centre.
        const auto bounds = drawable->getDrawableBounds();
        // The tolerance only absorbs float rounding; it is a thousandth of a unit.
        EXPECT_NEAR (bounds.getX(), entry.viewBox.getX(), 1.0e-3f);
        EXPECT_NEAR (bounds.getY(), entry.viewBox.getY(), 1.0e-3f);
        EXPECT_NEAR (bounds.getWidth(), entry.viewBox.getWidth(), 1.0e-3f);
        EXPECT_NEAR (bounds.getHeight(), entry.viewBox.getHeight(), 1.0e-3f);

        // Something visible is drawn inside the view box.
        const auto image = renderFitted (entry.name, (int) entry.viewBox.getWidth() * 4,
                                         (int) entry.viewBox.getHeight() * 4);
        // Four pixels to a unit, so a 30 by 40 image is drawn at 120 by 160. The image has the
        // proportions of the view box, so the fit leaves no margin.
        EXPECT_GT (coverageOf (image).total, 0.0);
    }
}

TEST_F (ResourcesTest, KnobImagesTurnAboutTheirCentre)
{
    // Bodies are centred; pointers sit on the vertical centre line and point up at mid value.
    constexpr int side = 200;
    // The balance point must lie within 99 to 101 across and, more loosely, 97 to 103 down.
    for (const char* body : { "SliderBackground_svg", "GlobalMixSliderBackground_svg" })
    {
        SCOPED_TRACE (body);
        const auto c = coverageOf (renderFitted (body, side, side));
        EXPECT_NEAR (c.centroid.x, side / 2.0f, 1.0f);
        EXPECT_NEAR (c.centroid.y, side / 2.0f, 3.0f);
    }
    // A pointer off the vertical centre line would show a wrong angle at every value, hence the
    // narrower half pixel. The bottom edge must be above row 100, which keeps the whole pointer in
    // the upper half.
    for (const char* pointer : { "Slider_svg", "GlobalMixSlider_svg" })
    {
        SCOPED_TRACE (pointer);
        const auto c = coverageOf (renderFitted (pointer, side, side));
        EXPECT_NEAR (c.centroid.x, side / 2.0f, 0.5f);
        EXPECT_LT (c.visible.getBottom(), side / 2);
    }
}

TEST_F (ResourcesTest, EnableThumbStaysInsideTheRailWhenRaised)
{
    // The switch draws the thumb 10 of 40 units higher when on: it must not be cut off at the top.
    constexpr int scale = 8;
    // At 8 pixels to a unit the image is 240 by 320 and the thumb is raised by 80 pixels.
    const auto raised = coverageOf (
        renderFitted ("GlobalEnableThumb_svg", 30 * scale, 40 * scale, { 0.0f, -10.0f * scale }));
    const auto lowered = coverageOf (renderFitted ("GlobalEnableThumb_svg", 30 * scale, 40 * scale));
    // Two empty boxes would have equal heights, so the comparison below needs a thumb that was
    // really drawn.
    ASSERT_FALSE (lowered.visible.isEmpty());
    // A thumb cut off at the top would lose rows and come out shorter. The next check also asks
    // for at least one clear row above it.
    EXPECT_EQ (raised.visible.getHeight(), lowered.visible.getHeight());
    EXPECT_GT (raised.visible.getY(), 0);
}

TEST_F (ResourcesTest, BackPlateLayersDecodeAtTwiceTheEditorSize)
{
    for (const char* name : backPlateLayers)
    {
        SCOPED_TRACE (name);
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name, size);
        ASSERT_NE (data, nullptr);

        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        ASSERT_TRUE (image.isValid());
        // Twice 650 by 550.
        EXPECT_EQ (image.getWidth(), 1300);
        EXPECT_EQ (image.getHeight(), 1100);
        // Asked of the bottom layer too, although its pixels must all be opaque, as checked below.
        EXPECT_TRUE (image.hasAlphaChannel());
    }

    // The bottom layer covers the plate colour everywhere.
    const auto bottom = juce::ImageFileFormat::loadFrom (BinaryData::BackPlateLayer0_png,
                                                         (size_t) BinaryData::BackPlateLayer0_pngSize);
    // Maps the pixels once for reading, which suits a walk over 1300 x 1100 = 1,430,000 of them.
    // The fatal check in the loop stops at the first transparent pixel instead of reporting each
    // one.
    const juce::Image::BitmapData pixels (bottom, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < bottom.getHeight(); ++y)
        for (int x = 0; x < bottom.getWidth(); ++x)
            ASSERT_EQ (pixels.getPixelColour (x, y).getAlpha(), 0xff) << "at " << x << ", " << y;
}

TEST_F (ResourcesTest, FontLoadsAsATypefaceWithTheEditorsCharacters)
{
    // Built from the embedded bytes, so the result does not depend on the font being installed on
    // the machine.
    const auto typeface = juce::Typeface::createSystemTypefaceFor (BinaryData::JupiteroidRegular_ttf,
                                                                   (size_t) BinaryData::JupiteroidRegular_ttfSize);
    ASSERT_NE (typeface, nullptr);
    EXPECT_FALSE (typeface->getName().isEmpty());

    // Every printable ASCII character has its own glyph (glyph 0 is the missing-glyph box).
    juce::String ascii;
    // From 0x21 to 0x7e, which is 94 characters. The space at 0x20 is left out.
    for (juce::juce_wchar c = 0x21; c < 0x7f; ++c)
        ascii += juce::String::charToString (c);

    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions (ascii, glyphs, offsets);
    // Glyph i is taken to belong to character i, in the check and in its message, so the two
    // counts must agree before the loop.
    ASSERT_EQ (glyphs.size(), ascii.length());
    for (int i = 0; i < glyphs.size(); ++i)
        EXPECT_NE (glyphs[i], 0) << "no glyph for '" << ascii.substring (i, i + 1) << "'";

    // The parsed typeface must also work through a juce::Font and give text a width.
    EXPECT_GT (juce::Font (typeface).withHeight (15.0f).getStringWidthFloat ("100.00%"), 0.0f);
}
} // namespace
