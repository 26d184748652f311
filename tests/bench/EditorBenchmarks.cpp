// Cost of the editor on the message thread: building one band page (the band
// control panel's rebuild when another band is selected) and painting the
// whole editor with a page shown, at the user scales 1 and 2. "core" is the
// share of one core the paint takes at 30 frames per second (0.10 = 10 %).
#include "BenchmarkSupport.h"
#include "core/BrisalAudioProcessor.h"
#include "core/ParameterIds.h"
#include "gui/panels/BrisalAudioProcessorEditor.h"
#include "gui/toolkit/GuiConstants.h"

#include <chrono>
#include <memory>

namespace
{
struct OpenEditor
{
    OpenEditor()
    {
        useTemporaryUserFolder();
        processor.parameterManager.getParameter (globalBandCountId)->setPlainValue (5.0f);
        editor.reset (dynamic_cast<BrisalAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    }

    juce::ScopedJuceInitialiser_GUI juce;
    BrisalAudioProcessor processor;
    std::unique_ptr<BrisalAudioProcessorEditor> editor;
};

void bandPageRebuild (benchmark::State& state)
{
    OpenEditor open;
    auto& panel = open.editor->getBandControlPanel();
    auto& model = open.editor->getDataModel();

    int band = 1;
    double seconds = 0.0;
    for (auto _ : state)
    {
        model.setProperty (globalSelectedBandId, band);
        const auto start = std::chrono::steady_clock::now();
        Component::refreshAll (&panel);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize (panel.getBandControls());
        band = band == 1 ? 2 : 1;
    }
    state.counters["ms"] = 1000.0 * seconds / (double) state.iterations();
}

void editorPaint (benchmark::State& state)
{
    OpenEditor open;
    const auto scale = (float) state.range (0);
    auto& editor = *open.editor;
    juce::Image frame (juce::Image::ARGB, juce::roundToInt (650.0f * scale), juce::roundToInt (550.0f * scale), true);

    // The page's knobs at their values, as after the first second.
    for (int i = 0; i < 10; ++i)
        Component::refreshAll (&editor.getBandControlPanel());

    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        {
            juce::Graphics g (frame);
            g.addTransform (juce::AffineTransform::scale (scale));
            editor.paintEntireComponent (g, true);
        }
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize (frame.getPixelAt (100, 300));
    }
    const auto perFrame = seconds / (double) state.iterations();
    state.counters["ms"] = 1000.0 * perFrame;
    state.counters["core"] = perFrame * 30.0;
}
} // namespace

BENCHMARK (bandPageRebuild)->Unit (benchmark::kMillisecond);
BENCHMARK (editorPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
