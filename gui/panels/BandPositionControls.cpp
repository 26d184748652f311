/*
 * Shows up to two crossover sliders for one band, the upper one for its high cut and the lower one
 * for its low cut. The low-cut slider is fixed at construction, whereas the high-cut slider comes
 * and goes with the band count. The count callback only stores the number, and refresh acts on it
 * later, so no slider is made or deleted inside that callback. Both sliders share one enabled
 * state, made from the global and the band's switch.
 */
#include "gui/panels/BandPositionControls.h"

#include "core/ParameterIds.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"

BandPositionControls::BandPositionControls (BrDataModel& model_, int band_)
    : Component (model_), model (model_), band (band_)
{
    // A band's low cut is the upper frequency of the band below, so band 2 edits band 1's
    // crossover. Band 0 has no band below and gets no slider.
    if (band > 0)
    {
        lowCutSlider = std::make_unique<FrequencySlider> (model, band - 1);
        lowCutSlider->getSlider().setName ("Low Cut");
        lowCutSlider->setHelpTextId (10);
        addAndMakeVisible (*lowCutSlider);
        addCallback (
            getGuiHighFrequencyId (band - 1), [this] (juce::var value) { onLowCutChanged (value); }, true);
    }

    addCallback (
        globalBandCountId, [this] (juce::var value) { storeBandCount (value); }, true);
    addCallback (
        getBandParamIds (band).enable, [this] (juce::var value) { onBandEnableChanged (value); }, true);
    addCallback (
        globalEnableId, [this] (juce::var value) { onGlobalEnableChanged (value); }, true);

    // Registered once, here, rather than each time a high-cut slider is made:
    // the value is kept even while no slider exists, and a new slider is
    // told the current one when it is made.
    addCallback (
        getGuiHighFrequencyId (band), [this] (juce::var value) { onHighCutChanged (value); }, false);
}

// The high-cut slider goes first, then the low-cut slider.
BandPositionControls::~BandPositionControls()
{
    highCutSlider.reset();
    lowCutSlider.reset();
}

void BandPositionControls::refresh()
{
    // Compares with the last count acted on, so ticks without a change cost nothing and several
    // changes between two ticks lead to one update.
    if (lastBandCount == bandCount)
        return;

    lastBandCount = bandCount;
    onBandCountChanged();
}

void BandPositionControls::resized()
{
    const int w = getWidth(), h = getHeight();
    // Each slider keeps its own half even when the other is absent. An odd pixel goes to the low
    // cut: a height of 41 gives 20 and 21.
    const int half = juce::jmin (h, h / 2);
    if (highCutSlider != nullptr)
        highCutSlider->setBounds (0, 0, w, half);
    if (lowCutSlider != nullptr)
        lowCutSlider->setBounds (0, half, w, h - half);
}

void BandPositionControls::storeBandCount (const juce::var& value)
{
    bandCount = varToInt (value);
}

void BandPositionControls::onBandEnableChanged (const juce::var& value)
{
    bandEnabled = (bool) value;
    updateEnablement();
}

void BandPositionControls::onGlobalEnableChanged (const juce::var& value)
{
    globalEnabled = (bool) value;
    updateEnablement();
}

void BandPositionControls::onLowCutChanged (const juce::var& value)
{
    lowCutValue = (float) (double) value;
    writeDragTooltip ("low_cut: ", lowCutValue, lowCutSlider.get());
}

void BandPositionControls::onHighCutChanged (const juce::var& value)
{
    highCutValue = (float) (double) value;
    writeDragTooltip ("high_cut: ", highCutValue, highCutSlider.get());
}

void BandPositionControls::onBandCountChanged()
{
    // The highest band has no crossover above it. With 3 bands, band 1 keeps its high-cut slider
    // and band 2 loses it.
    if (band + 1 >= bandCount)
    {
        highCutSlider.reset();
        return;
    }

    if (highCutSlider != nullptr)
        return;

    highCutSlider = std::make_unique<FrequencySlider> (model, band);
    highCutSlider->getSlider().setName ("High Cut");
    highCutSlider->setHelpTextId (11);
    addAndMakeVisible (*highCutSlider);
    // Starts the slider at the position left as pending, normally the one the previous page
    // showed.
    highCutSlider->setDisplayValue (pendingHighCutValue);
    onHighCutChanged (model.getProperty (getGuiHighFrequencyId (band)));
    // Changes to the switches and the size that came while no slider existed did not reach it, so
    // the current state and bounds are applied now.
    updateEnablement();
    resized();
}

// Runs after either switch changes and after a slider is made; one switch that is off is enough to
// disable both sliders.
void BandPositionControls::updateEnablement()
{
    for (auto* slider : { lowCutSlider.get(), highCutSlider.get() })
        if (slider != nullptr)
            slider->setEnabled (globalEnabled && bandEnabled);
}

void BandPositionControls::writeDragTooltip (const char* prefix, float hertz, const FrequencySlider* slider)
{
    // Only a drag reports the frequency; a change from the host or the
    // keeper while no button is held over the slider says nothing.
    if (slider == nullptr || ! slider->isMouseButtonDown (true))
        return;

    // Two decimals are always written, so 1234.5 reads "high_cut: 1234.50 hz".
    model.setProperty (tooltipId, juce::String (prefix) + juce::String ((double) hertz, 2, false) + " hz");
}
