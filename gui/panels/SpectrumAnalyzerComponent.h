#pragma once

#include "gui/panels/SpectrumAnalyzer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class BrisalAudioProcessor;

/** The input spectrum behind the band tabs: a white curve on the dark
    background over the editor's frequency axis, rising at once and falling
    in doubling steps, with eleven labelled frequency lines. It owns the
    analyser and repaints itself every 33 ms (message thread). */
class SpectrumAnalyzerComponent : public juce::Component, private juce::Timer
{
public:
    struct GridLine
    {
        float hertz;
        const char* label;
    };
    static const std::array<GridLine, 11> frequencyGridLines;

    explicit SpectrumAnalyzerComponent (BrisalAudioProcessor& processor);
    ~SpectrumAnalyzerComponent() override;

    void paint (juce::Graphics& g) override;

    SpectrumAnalyzer& getAnalyzer() noexcept { return analyser; }

    /** Display level of a mean magnitude: 0 at -80 dB and below, 1 at 0 dB,
        clamped to 2, the top of the display; 0 for anything not finite. */
    static float magnitudeToLevel (float magnitude);

private:
    void timerCallback() override;
    /** Moves the bins' levels on by one paint and rebuilds the points, under
        the history's lock. */
    void updateLevels();
    void drawGridLine (juce::Graphics& g, float hertz, const juce::String& label);

    SpectrumAnalyzer analyser;
    juce::Path path;

    JUCE_DECLARE_NON_COPYABLE (SpectrumAnalyzerComponent)
};
