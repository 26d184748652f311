#include "GuiTestSupport.h"

#include "gui/toolkit/BackPlate.h"
#include "gui/toolkit/BrDataModel.h"

namespace
{
using BackPlateTest = guitest::ProcessorFixture;

juce::Image paintAt (juce::Component& component, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (650 * scale), juce::roundToInt (550 * scale), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, true);
    return image;
}

int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (const auto& [u, v] : { std::pair (p.getRed(), q.getRed()), std::pair (p.getGreen(), q.getGreen()),
                                        std::pair (p.getBlue(), q.getBlue()), std::pair (p.getAlpha(), q.getAlpha()) })
                largest = juce::jmax (largest, std::abs ((int) u - (int) v));
        }
    return largest;
}

TEST_F (BackPlateTest, KeepsItsPictureAndDrawsTheSameAsWithoutIt)
{
    // The plate is drawn once per scale into an image of the window's
    // pixels and from then on copied, instead of resampling its three
    // layers for every repaint.
    BrDataModel model (processor.parameterManager);
    BackPlate plate (model);
    ASSERT_NE (plate.getCachedComponentImage(), nullptr);
    // As in the editor: the kept picture is used where a parent paints it.
    juce::Component window;
    window.setSize (650, 550);
    window.addAndMakeVisible (plate);
    plate.setBounds (window.getLocalBounds());

    struct Case
    {
        float scale;
        int tolerance;
    };
    // At a scale that gives no whole number of pixels the copy is resampled
    // once more, which may move a colour by a step or two.
    const Case cases[] { { 1.0f, 0 }, { 2.0f, 0 }, { 0.5f, 0 }, { 1.5f, 0 }, { 1.25f, 2 } };
    for (const auto& c : cases)
    {
        plate.setBufferedToImage (true);
        const auto first = paintAt (window, c.scale);
        const auto again = paintAt (window, c.scale);
        plate.setBufferedToImage (false);
        const auto direct = paintAt (window, c.scale);

        EXPECT_EQ (largestDifference (first, again), 0) << c.scale;
        EXPECT_LE (largestDifference (first, direct), c.tolerance) << c.scale;
    }
}
} // namespace
