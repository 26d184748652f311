/*
 * Lays out one band's buttons, mix bar, meters and labels, and keeps the labels current from the
 * model. Other controls write the tooltip and the help id as model properties, and callbacks here
 * turn them into label text, so those controls need no link to this strip. The band's enable flag
 * reaches the mix bar and the mute button the same way.
 */
#include "gui/panels/SmallVisualizerComponent.h"

#include "core/ParameterIds.h"
#include "gui/panels/HelpTexts.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/GuiTypeface.h"
#include "gui/toolkit/Theme.h"

// The initialisers use band_ because band is declared last and has no value yet while the other
// members are built.
SmallVisualizerComponent::SmallVisualizerComponent (BrDataModel& model, int band_)
    : Component (model),
      bandMixSlider (model, getBandParamIds (band_).mix),
      enableButton (model, getBandParamIds (band_).enable, {}),
      muteButton (model, getBandParamIds (band_).mute, "m"),
      soloButton (model, band_),
      inMeter (model, inVuLevelId),
      outMeter (model, outVuLevelId),
      band (band_)
{
    addCallback (
        tooltipId, [this] (juce::var value) { onTooltipChanged (value); }, true);
    addCallback (
        helpTextPropertyId, [this] (juce::var value) { onHelpTextIdChanged (value); }, true);
    addCallback (
        getBandParamIds (band).enable, [this] (juce::var value) { onBandEnableChanged (value); }, true);

    addAndMakeVisible (inMeter);
    addAndMakeVisible (outMeter);
    addAndMakeVisible (enableButton);
    enableButton.setHelpTextId (7);
    addAndMakeVisible (muteButton);
    muteButton.setHelpTextId (8);
    addAndMakeVisible (soloButton);
    addAndMakeVisible (bandMixSlider);
    bandMixSlider.setHelpTextId (6);
    addAndMakeVisible (helpTitleLabel);
    helpTitleLabel.setFont (juce::Font (guiTypeface()).withHeight (20.0f));
    addAndMakeVisible (helpTextLabel);
    helpTextLabel.setFont (juce::Font (guiTypeface()).withHeight (14.0f));
    addAndMakeVisible (tooltipLabel);
    tooltipLabel.setFont (juce::Font (guiTypeface()).withHeight (14.0f));
    // Added last, the mask lies over the other children; since it ignores the mouse, they still
    // get the clicks.
    addAndMakeVisible (mask);
    mask.setInterceptsMouseClicks (false, false);
}

SmallVisualizerComponent::~SmallVisualizerComponent() = default;

void SmallVisualizerComponent::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void SmallVisualizerComponent::resized()
{
    mask.setBounds (getLocalBounds());

    // Every cut takes at most what is left, so nothing gets a negative size.
    auto inner = getLocalBounds().reduced (5);
    inner.setSize (juce::jmax (inner.getWidth(), 0), juce::jmax (inner.getHeight(), 0));
    // At 300 by 120 the meters take x 5 to 15 and 285 to 295, leaving 270 between them.
    inMeter.setBounds (inner.removeFromLeft (juce::jmin (10, inner.getWidth())));
    outMeter.setBounds (inner.removeFromRight (juce::jmin (10, inner.getWidth())));
    auto middle = inner;

    auto row = middle.removeFromTop (juce::jmin (20, middle.getHeight()));
    middle.removeFromTop (juce::jmin (5, middle.getHeight()));

    const auto cut = [&row] (int width) { return row.removeFromLeft (juce::jmin (width, row.getWidth())); };
    // The buttons' side follows the row's height, which keeps them square in a low strip. In the
    // 300 by 120 case they start at x 20, 45 and 70, and the mix bar gets 95 to 285.
    const int square = row.getHeight();
    cut (5);
    enableButton.setBounds (cut (square));
    cut (5);
    soloButton.setBounds (cut (square));
    cut (5);
    muteButton.setBounds (cut (square));
    cut (5);
    bandMixSlider.setBounds (row);

    // Space is served from the top: with 45 units left the two help lines get 20 each and the
    // tooltip 5.
    helpTitleLabel.setBounds (middle.removeFromTop (juce::jmin (20, middle.getHeight())));
    helpTextLabel.setBounds (middle.removeFromTop (juce::jmin (20, middle.getHeight())));
    tooltipLabel.setBounds (middle.removeFromBottom (juce::jmin (20, middle.getHeight())));
}

void SmallVisualizerComponent::onTooltipChanged (const juce::var& value)
{
    // For band 1, band_1_x becomes x, while band_2_x stays whole and still names its band.
    const auto prefix = "band_" + juce::String (band) + "_";
    tooltipLabel.setText (value.toString().replace (prefix, {}), juce::dontSendNotification);
}

void SmallVisualizerComponent::onHelpTextIdChanged (const juce::var& value)
{
    const auto entry = helpTextTable (varToInt (value));
    // An id outside the table has empty texts, which clears both labels.
    helpTitleLabel.setText (entry.title, juce::dontSendNotification);
    helpTextLabel.setText (entry.text, juce::dontSendNotification);
}

void SmallVisualizerComponent::onBandEnableChanged (const juce::var& value)
{
    const bool on = (bool) value;
    // The enable button is left out so that the band can be switched on again.
    bandMixSlider.setEnabled (on);
    muteButton.setEnabled (on);
    repaint();
}
