/*
 * Renders cached images off screen and compares their pixels, and follows the shared typeface
 * through a shutdown and restart of JUCE. The image tests draw through one helper and reduce the
 * result to the rectangle of painted pixels, where an empty rectangle means that nothing was
 * drawn. The typeface test stands outside the fixture because it has to end and restart JUCE
 * itself.
 */
#include "gui/toolkit/SvgCache.h"
#include "gui/toolkit/GuiTypeface.h"

#include <gtest/gtest.h>

namespace
{
struct ImageCache : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;

    // The destructor body runs before the members are destroyed, so the cached images go while
    // JUCE is still initialised.
    ~ImageCache() override { SvgCache::deleteInstance(); }

    /** Draws one cached image into a transparent canvas. */
    static juce::Image draw (int id, juce::Rectangle<float> area, int width = 100, int height = 100)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        SvgCache::drawImage (id, g, area);
        return image;
    }

    /** The smallest rectangle holding every pixel that is not transparent. */
    static juce::Rectangle<int> paintedArea (const juce::Image& image)
    {
        // Stays empty for a fully transparent image. A first painted pixel at (4, 7) gives (4, 7,
        // 1, 1), and another at (6, 7) widens that to (4, 7, 3, 1).
        juce::Rectangle<int> area;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0)
                    area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });
        return area;
    }
};

TEST_F (ImageCache, HoldsEveryAssignedIdAndDrawsNothingForOthers)
{
    const auto* cache = SvgCache::getInstance();
    ASSERT_NE (cache, nullptr);
    for (const int id : { 0, 1, 2, 3, 4, 5, 8, 9 })
    {
        ASSERT_NE (cache->findIcon (id), nullptr) << id;
        EXPECT_NE (cache->findIcon (id)->getDrawable(), nullptr) << id;
    }

    // The gap in the assigned ids (6 and 7) and the first value beyond either end.
    for (const int id : { -1, 6, 7, 10 })
    {
        EXPECT_EQ (cache->findIcon (id), nullptr) << id;
        EXPECT_TRUE (paintedArea (draw (id, { 0, 0, 100, 100 })).isEmpty()) << id;
    }
}

TEST_F (ImageCache, FitsAnImageByItsViewBoxAndCentresIt)
{
    // The enable rail is 30 x 40: in a 100 x 40 area it is drawn 30 wide,
    // centred, exactly as into the area (35, 0, 30, 40).
    const auto wide = draw (globalEnableRailImage, { 0, 0, 100, 40 }, 100, 40);
    const auto exact = draw (globalEnableRailImage, { 35, 0, 30, 40 }, 100, 40);
    const auto painted = paintedArea (wide);
    // Two blank images would also match pixel for pixel, so the comparison below proves something
    // only once this holds.
    ASSERT_FALSE (painted.isEmpty());
    // The scale is the smaller of 100 / 30 and 40 / 40, so 1. The width stays 30 and the left edge
    // is (100 - 30) / 2 = 35.
    EXPECT_GE (painted.getX(), 35);
    EXPECT_LE (painted.getRight(), 65);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ (wide.getPixelAt (x, y), exact.getPixelAt (x, y)) << x << ", " << y;
}

TEST_F (ImageCache, IsMadeAgainAfterItWasDeleted)
{
    const auto before = draw (sliderBackgroundImage, { 0, 0, 100, 100 });
    SvgCache::deleteInstance();
    SvgCache::deleteInstance(); // deleting nothing is harmless
    const auto after = draw (sliderBackgroundImage, { 0, 0, 100, 100 });

    ASSERT_FALSE (paintedArea (before).isEmpty());
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 100; x += 7)
            EXPECT_EQ (before.getPixelAt (x, y), after.getPixelAt (x, y));
}

TEST (GuiTypeface, IsTheEmbeddedFontMadeOnFirstUseAndReleasedWithJuce)
{
    // Outlives the inner scope, so that the count can still be read after JUCE has shut down.
    juce::Typeface::Ptr kept;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        kept = guiTypeface();
        ASSERT_NE (kept, nullptr);
        EXPECT_TRUE (kept->getName().isNotEmpty());
        EXPECT_EQ (guiTypeface(), kept); // one typeface while JUCE runs
        EXPECT_EQ (kept->getReferenceCount(), 2); // this pointer and the module's
    }

    // JUCE's shutdown let go of the module's reference.
    EXPECT_EQ (kept->getReferenceCount(), 1);
    // Lets go of the old typeface before JUCE starts again, so the next one cannot depend on this
    // pointer.
    kept = nullptr;

    const juce::ScopedJuceInitialiser_GUI juce;
    EXPECT_NE (guiTypeface(), nullptr);
}
} // namespace
