/*
 * Draws the analyser's stored spectra as a filled curve under dashed frequency lines. A timer asks
 * for repaints, and each paint() fetches the sample rate, lets updateLevels() average the rows and
 * move the levels on, then scales the resulting points to the component's size. The fall of the
 * curve is therefore counted in paints, not in elapsed time: an extra repaint from elsewhere moves
 * it on by a step too.
 */
#include "gui/panels/SpectrumAnalyzerComponent.h"

#include "core/BrisalAudioProcessor.h"
#include "gui/toolkit/FrequencyAxis.h"
#include "gui/toolkit/Theme.h"

#include <cmath>

namespace
{
constexpr int repaintIntervalMs = 33;
constexpr float floorDecibels = -80.0f;
constexpr float highestLevel = 2.0f; // the curve reaches the top here
// Doubled before its first use, so the first fall after a rise is 0.02.
constexpr float riseDecay = 0.01f;
} // namespace

const std::array<SpectrumAnalyzerComponent::GridLine, 11> SpectrumAnalyzerComponent::frequencyGridLines { {
    { 50.0f, "50" },
    { 100.0f, "100" },
    { 200.0f, "200" },
    { 400.0f, "400" },
    { 600.0f, "600" },
    { 1000.0f, "1k" },
    { 2000.0f, "2k" },
    { 4000.0f, "4k" },
    { 6000.0f, "6k" },
    { 8000.0f, "8k" },
    { 10000.0f, "10k" },
} };

SpectrumAnalyzerComponent::SpectrumAnalyzerComponent (BrisalAudioProcessor& processor) : analyser (processor)
{
    startTimer (repaintIntervalMs);
}

SpectrumAnalyzerComponent::~SpectrumAnalyzerComponent()
{
    stopTimer();
    path.clear();
}

void SpectrumAnalyzerComponent::timerCallback()
{
    repaint();
}

float SpectrumAnalyzerComponent::magnitudeToLevel (float magnitude)
{
    // Written as a negated comparison so that NaN is caught here too, and zero never reaches the
    // logarithm.
    if (! (magnitude > 0.0f) || ! std::isfinite (magnitude))
        return 0.0f;

    const auto decibels = 20.0f * std::log10 (magnitude);
    // A magnitude of 0.1 is -20 dB and gives (-20 + 80) / 80 = 0.75; 10 is +20 dB and gives 1.25.
    const auto level = decibels > floorDecibels ? (decibels - floorDecibels) / -floorDecibels : 0.0f;
    return juce::jmin (level, highestLevel);
}

void SpectrumAnalyzerComponent::updateLevels()
{
    auto& history = analyser.getHistory();
    const std::lock_guard lock (history.mutex);

    history.result.clear();
    for (int row = 0; row < history.rows.getNumChannels(); ++row)
        history.result.addFrom (0, 0, history.rows, row, 0, SpectrumAnalyzer::numBins, 2.0f);
    // Each row went in with gain 2, so dividing by the row count leaves twice the mean.
    history.result.applyGain (1.0f / (float) history.rows.getNumChannels());

    if (history.levels.size() != (size_t) SpectrumAnalyzer::numBins)
        history.levels.resize ((size_t) SpectrumAnalyzer::numBins, BinLevel { 0.0f, 0.0f, riseDecay });
    history.points.clear();

    const auto* mean = history.result.getReadPointer (0);
    for (int k = 0; k < SpectrumAnalyzer::numBins; ++k)
    {
        auto& bin = history.levels[(size_t) k];
        const auto level = magnitudeToLevel (mean[k]);
        bin.target = level;
        if (level > bin.current)
        {
            bin.current = level;
            bin.decay = riseDecay;
        }

        const auto x = frequencyToX01 ((float) k * history.sampleRate / history.fftSize);

        if (bin.target < bin.current)
        {
            // With the target at 0, a level of 1 goes through 0.98, 0.94, 0.86, 0.70 and 0.38 to
            // 0. The step keeps its size until the next rise resets it.
            bin.decay *= 2.0f;
            bin.current = juce::jmax (bin.current - bin.decay, bin.target);
        }

        history.points.push_back ({ x, bin.current });
    }
}

void SpectrumAnalyzerComponent::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    path.clear();
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    auto& history = analyser.getHistory();
    history.sampleRate = analyser.getProcessor().analyserFifo.sampleRate.load();
    // Must run before the lock below is taken: it locks the same mutex, which is not recursive.
    updateLevels();

    const std::lock_guard lock (history.mutex);

    path.startNewSubPath (0.0f, h);
    // Level 0 lies on the bottom edge, 1 at half height and 2 at the top.
    for (const auto& point : history.points)
        path.lineTo (point.x * w, (1.0f - 0.5f * point.y) * h);
    path = path.createPathWithRoundedCorners (50.0f);
    // Added after the rounding, so the bottom right corner stays sharp; the fill closes the shape
    // along the bottom edge.
    path.lineTo (w, h);

    g.setColour (juce::Colours::white);
    g.fillPath (path);

    for (const auto& line : frequencyGridLines)
        drawGridLine (g, line.hertz, line.label);
}

void SpectrumAnalyzerComponent::drawGridLine (juce::Graphics& g, float hertz, const juce::String& label)
{
    const auto x = frequencyToX01 (hertz) * (float) getWidth();
    const auto h = (float) getHeight();

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 0x80), 0.0f, 0.0f,
                                             juce::Colours::white.withAlpha ((juce::uint8) 0x1a), 0.0f, h, false));
    const float dashes[] { 5.0f, 10.0f };
    g.drawDashedLine ({ x, 0.0f, x, h }, dashes, 2, 1.0f);

    g.setFont (10.0f);
    // The label starts 5 units right of its line; the width is held at 0 for a line beyond the
    // right edge.
    auto textArea = juce::Rectangle<float> (x, 0.0f, juce::jmax (0.0f, (float) getWidth() - x), h).reduced (2.0f);
    textArea.removeFromLeft (juce::jmin (3.0f, textArea.getWidth()));
    g.drawText (label, textArea, juce::Justification::topLeft, true);
}
