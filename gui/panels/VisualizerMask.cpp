#include "gui/panels/VisualizerMask.h"

#include "gui/toolkit/Theme.h"

void fillMaskFrame (juce::Graphics& g, juce::Rectangle<float> r)
{
    juce::Path path;
    path.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), 5.0f, 5.0f);
    path.addRectangle (r.getX() - 10.0f, r.getY() - 10.0f, juce::jmax (r.getWidth() + 20.0f, 0.0f),
                       juce::jmax (r.getHeight() + 20.0f, 0.0f));
    // Even-odd: only the ring between the two shapes is filled.
    path.setUsingNonZeroWinding (false);
    g.fillPath (path);
}

VisualizerMask::~VisualizerMask() = default;

void VisualizerMask::paint (juce::Graphics& g)
{
    const auto r = getLocalBounds().toFloat();
    const auto edgeShade = juce::Colours::black.withAlpha ((juce::uint8) 0x40);

    // Ten frames, each reaching from further inside out past the edge, so
    // the darkening adds up towards the edge.
    for (int i = 0; i < 10; ++i)
    {
        g.setColour (juce::Colours::transparentBlack.interpolatedWith (edgeShade, (float) i / 10.0f));
        fillMaskFrame (g, r.reduced ((float) (10 - i)));
    }

    // Only the corner pieces lie between r's rounded and square corners.
    g.setColour (plateColour);
    fillMaskFrame (g, r);
}
