/*
 * Draws one band's tab as a closed path and answers hit tests for it. The band count, solo, mute
 * and colours come from the base class, and the band's place among the active ones decides which
 * sides are straight and which curved. The callback added here stores the upper crossover, which
 * paint does not read.
 */
#include "gui/panels/SingleBandVisualizer.h"

#include "gui/toolkit/GuiConstants.h"

SingleBandVisualizer::SingleBandVisualizer (BrDataModel& model_, int band_) : BandPropertiesComponent (model_, band_)
{
    addCallback (
        getGuiHighFrequencyId (band), [this] (juce::var value) { onHighFrequencyChanged (value); }, false);
}

SingleBandVisualizer::~SingleBandVisualizer() = default;

bool SingleBandVisualizer::hitTest (int x, int y)
{
    // Neighbouring tabs overlap by 20 units around a crossover; without their 10-unit margins they
    // meet there. At width 120, x from 10 to 109 counts.
    return x >= 10 && x < 10 + juce::jmax (getWidth() - 20, 0) && y >= 0 && y < juce::jmax (getHeight(), 0)
           && isActive();
}

void SingleBandVisualizer::paint (juce::Graphics& g)
{
    if (! isActive())
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto top = juce::jmin (h, 5.0f);
    const auto bottom = h;
    const auto shoulderControl = 0.05f * (h - top);

    juce::Path path;
    path.startNewSubPath (w, bottom);
    path.lineTo (0.0f, bottom);
    if (band == 0)
    {
        path.lineTo (0.0f, top);
    }
    else
    {
        path.lineTo (0.0f, bottom);
        // Halfway along, the curve is at x = 10, the crossover, where the neighbour's mirrored
        // shoulder crosses it.
        path.cubicTo (10.0f, shoulderControl, 10.0f, 5.0f, 20.0f, 5.0f);
    }
    if (! hasUpperNeighbour())
    {
        path.lineTo (w, top);
    }
    else
    {
        path.lineTo (w - 20.0f, 5.0f);
        path.cubicTo (w - 10.0f, 5.0f, w - 10.0f, shoulderControl, w, bottom);
    }
    path.lineTo (w, bottom);

    // Another band is soloed: this one sinks.
    if (anySolo && ! soloed)
        path.applyTransform (juce::AffineTransform::translation (0.0f, 30.0f));

    // The shift above moves the fill, hatch and outline through the path, but neither the gradient
    // nor the area hitTest accepts.
    g.setGradientFill (juce::ColourGradient (getStrongColour(), 0.0f, 0.0f, getFaintColour(), 0.0f, h, false));
    g.fillPath (path);

    if (muted)
    {
        const auto hatch = makeHatchImage();
        if (hatch.isValid())
        {
            g.setTiledImageFill (hatch, 0, 0, 1.0f);
            g.fillPath (path);
        }
    }

    g.setColour (getOutlineColour());
    g.strokePath (path, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void SingleBandVisualizer::onHighFrequencyChanged (const juce::var& value)
{
    upperFrequency = (float) (double) value;
}
