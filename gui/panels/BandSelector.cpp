#include "gui/panels/BandSelector.h"

#include "core/ParameterIds.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"

#include <cmath>

namespace
{
constexpr float buttonGap = 5.0f;

/** Nearest integer, halves to even. */
int roundHalfToEven (float value)
{
    return (int) std::nearbyint (value);
}
} // namespace

BandSelector::BandSelector (BrDataModel& model)
    : Component (model), buttons { { { model, 0 }, { model, 1 }, { model, 2 }, { model, 3 }, { model, 4 } } }
{
    countTransition.current = 1.0f;
    countTransition.target = 1.0f;
    countTransition.stepSize = 0.0f;

    addCallback (
        globalBandCountId, [this] (juce::var value) { setBandCount (varToInt (value)); }, true);

    // From here on every tick moves a quarter of a band; no tick can have
    // run yet, so the first one already does.
    countTransition.stepSize = 0.25f;
    countTransition.onUpdate = [this] { onTransitionStep(); };

    for (auto& button : buttons)
        addAndMakeVisible (button);
}

BandSelector::~BandSelector() = default;

void BandSelector::resized()
{
    const auto width = (float) getWidth();
    // The animated count divides: a count below one band (or no number at
    // all) would give infinite or negative widths.
    const auto count = std::isfinite (countTransition.current) ? juce::jmax (1.0f, countTransition.current) : 1.0f;
    const auto buttonWidth = juce::jmax (0.0f, (width - (count - 1.0f) * buttonGap) / count);

    auto remaining = getLocalBounds().toFloat();
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const auto area = remaining.removeFromLeft (juce::jmin (buttonWidth, remaining.getWidth()));
        buttons[i].setBounds (roundHalfToEven (area.getX()), roundHalfToEven (area.getY()),
                              roundHalfToEven (area.getWidth()), roundHalfToEven (area.getHeight()));
        if (i + 1 < buttons.size())
            remaining.removeFromLeft (juce::jmin (buttonGap, remaining.getWidth()));
    }
}

void BandSelector::setBandCount (int count)
{
    countTransition.target = (float) count;
    addTransition (&countTransition);
    resized();
    repaint();
}

void BandSelector::onTransitionStep()
{
    resized();
    repaint();
}
