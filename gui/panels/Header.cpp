/*
 * Draws the logo on a box and, when pressed, sets a model property instead of opening the popup
 * itself.
 */
#include "gui/panels/Header.h"

#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/SvgCache.h"
#include "gui/toolkit/Theme.h"

Header::Header (BrDataModel& model_) : Component (model_), model (model_) {}

Header::~Header() = default;

void Header::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void Header::mouseDown (const juce::MouseEvent&)
{
    model.setProperty (infoPanelVisibleId, true);
}

void Header::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour (boxColour);
    g.fillRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 5.0f);
    g.setColour (boxHeaderColour);
    // This strip lies 50 units inside the box's top and bottom edges: at height 200 it covers 51
    // to 149, and at 102 or less it vanishes.
    g.fillRect (1.0f, 51.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 102.0f, 0.0f));
    SvgCache::drawImage (mainLogoImage, g, getLocalBounds().toFloat());
}
