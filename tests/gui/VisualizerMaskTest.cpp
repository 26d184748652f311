#include "GuiTestSupport.h"
#include "WidgetTestSupport.h"

#include "gui/panels/VisualizerMask.h"

#include <cmath>

namespace
{
struct Mask : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
};

/** The alpha a point k whole units inside an edge gets from the ten frames:
    frame i (alpha 0x40 x i / 10) covers it while 10 - i > k. */
int expectedEdgeAlpha (int k)
{
    static constexpr int frameAlpha[10] = { 0, 6, 12, 19, 25, 32, 38, 44, 51, 57 };
    double clear = 1.0;
    for (int i = 0; i < 10 - k; ++i)
        clear *= 1.0 - frameAlpha[i] / 255.0;
    return (int) std::lround ((1.0 - clear) * 255.0);
}

TEST_F (Mask, DarkensTheTenUnitsInsideEachEdgeAndRoundsTheCornersInThePlateColour)
{
    VisualizerMask mask;
    mask.setSize (570, 210);
    const auto image = widgettest::render (mask);
    widgettest::saveEnlargedSnapshot (mask, "visualizer-mask");

    // The square corners outside the rounded ones are plate white.
    for (const auto corner : { juce::Point<int> (0, 0), { 569, 0 }, { 0, 209 }, { 569, 209 } })
    {
        const auto pixel = image.getPixelAt (corner.x, corner.y);
        EXPECT_GE (pixel.getAlpha(), 0xfc) << corner.toString();
        EXPECT_GE (pixel.getPerceivedBrightness(), 0.98f) << corner.toString();
    }
    // Just inside the rounding there is only shade, no plate.
    EXPECT_EQ (image.getPixelAt (3, 3).getBrightness(), 0.0f);

    // Along the middle of every side, the same ten steps towards the edge
    // (within the renderer's coverage rounding, which loses a little in the
    // last column of an image).
    struct Side
    {
        const char* name;
        juce::Point<int> edge;
        juce::Point<int> inward;
    };
    const Side sides[] {
        { "left", { 0, 105 }, { 1, 0 } },
        { "right", { 569, 105 }, { -1, 0 } },
        { "top", { 285, 0 }, { 0, 1 } },
        { "bottom", { 285, 209 }, { 0, -1 } },
    };
    for (const auto& side : sides)
    {
        int previous = 256;
        for (int k = 0; k <= 12; ++k)
        {
            const auto p = side.edge + side.inward * k;
            const auto pixel = image.getPixelAt (p.x, p.y);
            EXPECT_NEAR (pixel.getAlpha(), expectedEdgeAlpha (k), 6) << side.name << " k " << k;
            EXPECT_EQ (pixel.getBrightness(), 0.0f) << side.name << " k " << k << ": shade is black";
            EXPECT_LE (pixel.getAlpha(), previous) << side.name << " k " << k;
            previous = pixel.getAlpha();
        }
    }
    EXPECT_GT (expectedEdgeAlpha (0), 0x60);
    EXPECT_EQ (image.getPixelAt (285, 105).getAlpha(), 0) << "the inside stays clear";
}

TEST_F (Mask, FrameFillsOnlyTheRingAroundTheRoundedRectangle)
{
    juce::Image image (juce::Image::ARGB, 60, 60, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::red);
        fillMaskFrame (g, { 20.0f, 20.0f, 20.0f, 20.0f });
    }
    struct Case
    {
        juce::Point<int> point;
        bool filled;
    };
    const Case cases[] {
        { { 30, 30 }, false }, // inside the rounded rectangle
        { { 20, 30 }, false }, // its left edge column lies inside
        { { 19, 30 }, true }, // just outside it
        { { 10, 30 }, true }, // the outer rectangle's first column
        { { 9, 30 }, false }, // beyond the outer rectangle
        { { 50, 50 }, false }, // likewise
        { { 20, 20 }, true }, // a corner piece cut off by the rounding
        { { 49, 49 }, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (image.getPixelAt (c.point.x, c.point.y).getAlpha() == 255, c.filled) << c.point.toString();

    // A rectangle of no size fills the whole outer square.
    juce::Image empty (juce::Image::ARGB, 30, 30, true);
    {
        juce::Graphics g (empty);
        g.setColour (juce::Colours::red);
        fillMaskFrame (g, { 15.0f, 15.0f, 0.0f, 0.0f });
    }
    EXPECT_EQ (empty.getPixelAt (15, 15).getAlpha(), 255);
    EXPECT_EQ (empty.getPixelAt (5, 5).getAlpha(), 255);
    EXPECT_EQ (empty.getPixelAt (4, 4).getAlpha(), 0);
}
} // namespace
