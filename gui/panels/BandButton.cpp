/*
 * Paints the button in layers: the gradient, then the tiled hatch if the band is muted and the
 * image is valid, then the outline on top.
 */
#include "gui/panels/BandButton.h"

void BandButton::paint (juce::Graphics& g)
{
    const auto r = getLocalBounds().toFloat();

    g.setGradientFill (
        juce::ColourGradient (getStrongColour(), r.getX(), r.getBottom(), getFaintColour(), r.getX(), r.getY(), false));
    g.fillRect (r);

    if (muted)
    {
        const auto hatch = makeHatchImage();
        if (hatch.isValid())
        {
            g.setTiledImageFill (hatch, 0, 0, 1.0f);
            g.fillRect (r);
        }
    }

    g.setColour (getOutlineColour());
    g.drawRect (r, 1.0f);
}
