/*
 * Lays the five tabs out side by side and keeps their stacking order. The layout takes its
 * crossovers from the tabs themselves, not from the callback values, which serve only as a signal
 * to lay out again. Selection and hover change nothing but the z-order.
 */
#include "gui/panels/BandVisualizer.h"

#include "core/ParameterIds.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/FrequencyAxis.h"
#include "gui/toolkit/GuiConstants.h"

namespace
{
constexpr float tabOverhang = 10.0f; // a tab reaches this far past its band's edges
constexpr float minimumTabWidth = 40.0f;
} // namespace

BandVisualizer::BandVisualizer (BrDataModel& model)
    : Component (model), visualizers { { { model, 0 }, { model, 1 }, { model, 2 }, { model, 3 }, { model, 4 } } }
{
    for (auto& tab : visualizers)
        addAndMakeVisible (tab);

    for (const auto& ids : bandParamIds)
        addCallback (
            ids.highFrequency, [this] (juce::var value) { onBandFrequencyChanged (value); }, false);
    addCallback (
        globalBandCountId, [this] (juce::var value) { onBandCountChanged (value); }, true);
    addCallback (
        globalSelectedBandId, [this] (juce::var value) { bringSelectedToFront (value); }, true);
    addCallback (
        globalSelectedBandId, [this] (juce::var value) { storeSelectedBand (value); }, true);
    addCallback (
        globalHoveredBandId, [this] (juce::var value) { onHoveredBandChanged (value); }, true);
}

BandVisualizer::~BandVisualizer() = default;

void BandVisualizer::paint (juce::Graphics&) {}

void BandVisualizer::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) juce::jmax (getHeight(), 0);

    auto low = 20.0f;
    for (auto& tab : visualizers)
    {
        // A tab without an upper neighbour ends at 20000 Hz, and low then starts there too. If the
        // next tab has no neighbour either, its span is zero and the minimum width applies.
        const auto high = tab.hasUpperNeighbour() ? tab.upperFrequency : 20000.0f;
        const auto xl = w * frequencyToX01 (low);
        const auto xh = w * frequencyToX01 (high);

        auto area = juce::Rectangle<float> (xl - tabOverhang, 0.0f, juce::jmax (xh - xl + 2.0f * tabOverhang, 0.0f), h);
        // Edges at 100 and 110 give 90 to 120 with the overhang, which is widened about its centre
        // to 85 to 125.
        if (area.getWidth() < minimumTabWidth)
            area = area.withSizeKeepingCentre (minimumTabWidth, h);

        tab.setBounds (area.getSmallestIntegerContainer());
        low = high;
    }
}

void BandVisualizer::refresh()
{
    // However many count changes arrive between two ticks, they cost one layout here.
    if (layoutDirty)
        resized();
    layoutDirty = false;
}

void BandVisualizer::onBandFrequencyChanged (const juce::var&)
{
    resized();
}

void BandVisualizer::onBandCountChanged (const juce::var&)
{
    layoutDirty = true;
}

void BandVisualizer::bringSelectedToFront (const juce::var& value)
{
    bringToFront (varToInt (value));
}

void BandVisualizer::storeSelectedBand (const juce::var& value)
{
    selectedBand = varToInt (value);
}

void BandVisualizer::onHoveredBandChanged (const juce::var& value)
{
    // The order matters: the last tab raised ends on top. Raising the selected tab first also puts
    // it back above a tab that was hovered before; a hovered value of -1 then raises nothing more.
    bringToFront (selectedBand);
    bringToFront (varToInt (value));
}

void BandVisualizer::bringToFront (int band)
{
    // The data model's values can be anything a writer put there.
    if (band >= 0 && band < (int) visualizers.size())
        visualizers[(size_t) band].toFront (false);
}
