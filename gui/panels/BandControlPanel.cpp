/*
 * Keeps one page on screen for the selected band and swaps it for the information popup on
 * request. Data-model callbacks store the wanted band and popup state, and refresh compares them
 * with what is shown and does the building and deleting. When the band changes, the old page's
 * values are read before it is destroyed and written into the new page, so the order of steps in
 * rebuildPage matters.
 */
#include "gui/panels/BandControlPanel.h"

#include "core/Parameter.h"
#include "core/ParameterIds.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"

namespace
{
// Gives 0 for a knob without a parameter, so readCarriedState needs no null checks of its own.
float parameterValueOf (const SliderBase& knob)
{
    const auto* parameter = knob.getParameter();
    return parameter != nullptr ? parameter->getValue() : 0.0f;
}
} // namespace

BandControlPanel::BandControlPanel (BrDataModel& model_) : Component (model_), model (model_)
{
    addCallback (
        globalSelectedBandId, [this] (juce::var value) { selectedBand = varToInt (value); }, true);
    addCallback (
        globalBandCountId, [this] (juce::var value) { setBandCount (varToInt (value)); }, true);
    addCallback (
        infoPanelVisibleId, [this] (juce::var value) { infoPanelVisible = (bool) value; }, true);
}

// The popup goes first, then the page.
BandControlPanel::~BandControlPanel()
{
    infoPopup.reset();
    bandControls.reset();
}

void BandControlPanel::setBandCount (int count)
{
    // With band 3 shown, a count of 3 selects band 2. Before the first page displayedBand is -1,
    // so no count from 0 upwards moves the selection.
    if (displayedBand >= count)
        model.setProperty (globalSelectedBandId, count - 1);
}

void BandControlPanel::refresh()
{
    // displayedBand starts at -1, so the first refresh builds a page even for band 0. This comes
    // before the popup test because rebuildPage writes the popup's visibility property.
    if (selectedBand != displayedBand)
        rebuildPage (selectedBand);

    if (! infoPanelVisible)
    {
        infoPopup.reset();
        if (bandControls != nullptr)
            bandControls->setVisible (true);
        return;
    }

    // A popup that is already showing is kept, while one that exists but is hidden is replaced
    // below.
    if (infoPopup != nullptr && infoPopup->isVisible())
        return;

    // The page is only hidden, not deleted, so it can come back as it was when the popup closes.
    if (bandControls != nullptr)
        bandControls->setVisible (false);
    infoPopup = std::make_unique<InfoPopup> (model);
    addAndMakeVisible (*infoPopup);
    resized();
}

void BandControlPanel::paint (juce::Graphics&) {}

void BandControlPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    // The 5 pixel top margin shrinks with the panel, so the height left over is never negative: a
    // height of 3 gives a top of 3 and children 0 high.
    const int top = juce::jmin (h, 5);
    for (juce::Component* child : std::initializer_list<juce::Component*> { bandControls.get(), infoPopup.get() })
        if (child != nullptr)
            child->setBounds (0, top, w, h - top);
}

void BandControlPanel::rebuildPage (int band)
{
    // Set before anything is built or written, so a setBandCount call during the rebuild compares
    // against the new band.
    displayedBand = band;

    // Another band closes the popup in this same tick.
    model.setProperty (infoPanelVisibleId, false);

    // The first page has no predecessor and starts from the defaults in carried, with every
    // position and the chorus type at 0.
    if (bandControls != nullptr)
        readCarriedState (*bandControls);

    auto page = std::make_unique<BandControls> (model, band);
    // After the swap bandControls already points to the new page, so getBandControls cannot return
    // the old one while it is being destroyed.
    std::swap (bandControls, page);
    page.reset();
    addAndMakeVisible (*bandControls);

    writeCarriedState (*bandControls);

    // Whatever the new page's controls wrote while they were built, the
    // strip starts with the band and the product's own help.
    model.setProperty (tooltipId, "selected_band: " + juce::String (band));
    model.setProperty (helpTextPropertyId, 2);

    // The new page has had no bounds from this panel until now, and the panel's own size has not
    // changed, so the layout must be run by hand.
    resized();
}

void BandControlPanel::readCarriedState (BandControls& page)
{
    auto& position = page.getPositionControls();
    // Either crossover slider can be missing, as the low cut is for band 0. Its position is then
    // carried as 0, and a slider on the next page starts from there.
    carried.highCutPosition = position.getHighCutSlider() != nullptr ? position.getHighCutSlider()->getNormalisedValue()
                                                                     : 0.0f;
    carried.lowCutPosition = position.getLowCutSlider() != nullptr ? position.getLowCutSlider()->getNormalisedValue()
                                                                   : 0.0f;

    // The old band's values, not the knobs' animated positions.
    auto& chorus = page.getChorusBox().getSection();
    carried.lengthValue = parameterValueOf (chorus.getLengthKnob());
    carried.feedbackValue = parameterValueOf (chorus.getFeedbackKnob());
    carried.frequencyValue = parameterValueOf (chorus.getFrequencyKnob());
    carried.depthValue = parameterValueOf (chorus.getDepthKnob());
    carried.chorusType = chorus.getTypeSelector().getSelectedType();

    auto& midSide = page.getStereoSpreadBox().getSection();
    carried.balanceValue = parameterValueOf (midSide.getBalanceKnob());
    carried.panValue = parameterValueOf (midSide.getPanKnob());
    carried.haasValue = parameterValueOf (midSide.getHaasKnob());
}

void BandControlPanel::writeCarriedState (BandControls& page) const
{
    auto& position = page.getPositionControls();
    if (auto* highCut = position.getHighCutSlider())
        highCut->setDisplayValue (carried.highCutPosition);
    // A new page makes its high-cut slider only in a later refresh, so the pointer above can be
    // null here. The position is therefore also left as pending for the slider to pick up when it
    // is made.
    position.setPendingHighCutValue (carried.highCutPosition);
    if (auto* lowCut = position.getLowCutSlider())
        lowCut->setDisplayValue (carried.lowCutPosition);

    auto& chorus = page.getChorusBox().getSection();
    chorus.getLengthKnob().setDisplayValue (carried.lengthValue);
    chorus.getFeedbackKnob().setDisplayValue (carried.feedbackValue);
    chorus.getFrequencyKnob().setDisplayValue (carried.frequencyValue);
    chorus.getDepthKnob().setDisplayValue (carried.depthValue);
    chorus.getTypeSelector().setPendingType (carried.chorusType);

    auto& midSide = page.getStereoSpreadBox().getSection();
    midSide.getBalanceKnob().setDisplayValue (carried.balanceValue);
    midSide.getPanKnob().setDisplayValue (carried.panValue);
    midSide.getHaasKnob().setDisplayValue (carried.haasValue);
}
