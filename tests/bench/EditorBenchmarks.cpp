// Cost of the editor: the analyser's work on the "fft" thread, one full paint
// of the editor with a band page shown (software renderer), one editor tick,
// building a band page when another band is selected, and the settings
// accesses of an editor open.
#include "BenchmarkSupport.h"
#include "core/BrisalAudioProcessor.h"
#include "core/ParameterIds.h"
#include "gui/panels/BrisalAudioProcessorEditor.h"
#include "gui/panels/SpectrumAnalyzer.h"
#include "gui/panels/SpectrumAnalyzerTimeSliceThread.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"
#include "gui/toolkit/UserSettings.h"
#include "tests/support/SettingsTexts.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{
/** One second of mono noise with a sine in it, at benchSampleRate. */
std::vector<float> makeSecondOfInput()
{
    juce::Random random (7);
    std::vector<float> samples ((size_t) benchSampleRate);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * (random.nextFloat() - 0.5f)
                     + 0.5f
                           * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * (double) i
                                               / benchSampleRate);
    return samples;
}

/** Reports "core", the share of one core the work takes when it runs
    `perSecond` times per second (shown in seconds: 0.05s = 5 %). */
void reportCoreShare (benchmark::State& state, double perSecond)
{
    state.counters["core"] = benchmark::Counter ((double) state.iterations() / perSecond,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/** The analyser's slices for one second of 48 kHz audio. */
void BM_AnalyserSecondOfAudio (benchmark::State& state)
{
    useTemporaryUserFolder();
    const juce::ScopedJuceInitialiser_GUI juce;
    auto processor = std::make_unique<BrisalAudioProcessor>();
    processor->prepareToPlay (benchSampleRate, benchBlockSize);
    SpectrumAnalyzer analyser (*processor);
    // The benchmark takes the slices itself, on this thread.
    SpectrumAnalyzerTimeSliceThread::removeClient (&analyser);

    const auto input = makeSecondOfInput();
    for (auto _ : state)
    {
        state.PauseTiming();
        processor->analyserFifo.write (input.data(), (int) input.size());
        state.ResumeTiming();
        while (processor->analyserFifo.fifo.getNumReady() > 0)
            analyser.useTimeSlice();
    }
    reportCoreShare (state, 1.0);
}
BENCHMARK (BM_AnalyserSecondOfAudio)->Unit (benchmark::kMillisecond);

/** An editor with three bands and a spectrum of noise and a sine on show. */
struct OpenEditor
{
    OpenEditor()
    {
        useTemporaryUserFolder();
        processor->prepareToPlay (benchSampleRate, benchBlockSize);
        if (auto* count = processor->parameterManager.getParameter (globalBandCountId))
            count->setPlainValue (3.0f);
        editor.reset (dynamic_cast<BrisalAudioProcessorEditor*> (processor->createEditorIfNeeded()));

        // Let the shared thread analyse the input, then let the band
        // selector finish growing.
        const auto input = makeSecondOfInput();
        processor->analyserFifo.write (input.data(), (int) input.size());
        while (processor->analyserFifo.fifo.getNumReady() > 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
        tick();
        for (int i = 0; i < 20; ++i)
            ((juce::Timer&) editor->getVisualizer().getBandSelector()).timerCallback();
    }

    void tick() { ((juce::Timer&) *editor).timerCallback(); }

    const juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<BrisalAudioProcessor> processor = std::make_unique<BrisalAudioProcessor>();
    std::unique_ptr<BrisalAudioProcessorEditor> editor;
};

/** Paints the editor into an image at the user scale in the argument
    (percent), the whole window or, as the window does for each frame of the
    spectrum, only the visualiser's area; "core" is the share at 30 paints
    per second. */
void paintEditor (benchmark::State& state, bool visualiserOnly)
{
    OpenEditor open;
    const auto scale = (float) state.range (0) / 100.0f;
    juce::Image image (juce::Image::ARGB, juce::roundToInt (650 * scale), juce::roundToInt (550 * scale), true,
                       juce::SoftwareImageType());
    const auto frame = open.editor->getVisualizer().getBounds();
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        if (visualiserOnly)
            g.reduceClipRegion (frame);
        open.editor->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (300, 100));
    }
    reportCoreShare (state, 30.0);
}

void BM_EditorPaint (benchmark::State& state)
{
    paintEditor (state, false);
}
BENCHMARK (BM_EditorPaint)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);

void BM_EditorSpectrumFrame (benchmark::State& state)
{
    paintEditor (state, true);
}
BENCHMARK (BM_EditorSpectrumFrame)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);

/** The spectrum display's own paint at scale 1, for comparison. */
void BM_SpectrumPaint (benchmark::State& state)
{
    OpenEditor open;
    auto& spectrum = open.editor->getVisualizer().getSpectrum();
    juce::Image image (juce::Image::ARGB, spectrum.getWidth(), spectrum.getHeight(), true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        spectrum.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (300, 100));
    }
    reportCoreShare (state, 30.0);
}
BENCHMARK (BM_SpectrumPaint)->Unit (benchmark::kMillisecond);

/** One tick of the editor's 33 ms timer; "core" at 30 ticks per second. */
void BM_EditorTick (benchmark::State& state)
{
    OpenEditor open;
    for (auto _ : state)
        open.tick();
    reportCoreShare (state, 30.0);
}
BENCHMARK (BM_EditorTick)->Unit (benchmark::kMicrosecond);

/** The band control panel's rebuild when another band is selected: the old
    page deleted, the new one built, laid out and refreshed (in one editor
    tick of 33 ms). */
void BM_BandPageRebuild (benchmark::State& state)
{
    OpenEditor open;
    auto& panel = open.editor->getBandControlPanel();
    auto& model = open.editor->getDataModel();
    int band = 1;
    for (auto _ : state)
    {
        state.PauseTiming();
        model.setProperty (globalSelectedBandId, band);
        band = band == 1 ? 2 : 1;
        state.ResumeTiming();
        Component::refreshAll (&panel);
        benchmark::DoNotOptimize (panel.getBandControls());
    }
}
BENCHMARK (BM_BandPageRebuild)->Unit (benchmark::kMillisecond);

/** The settings accesses of the first editor open of a process (the scale
    read, stored back, and the band colours, which are then drawn and
    stored), on a small settings file (argument 0) or on one just under the
    size limit with thousands of keys, which is left as it is (argument 1). */
void BM_SettingsAccessesOfAnEditorOpen (benchmark::State& state)
{
    useTemporaryUserFolder();
    const auto text = state.range (0) == 0
                          ? std::string ("<PROPERTIES><VALUE name=\"ScaleFactor\" val=\"2.0\"/></PROPERTIES>")
                          : quillane::testsupport::settingsJustUnderTheSizeLimit ("2.0");
    const auto file = UserSettings::getSettingsFile();
    file.getParentDirectory().createDirectory();
    for (auto _ : state)
    {
        state.PauseTiming();
        file.replaceWithData (text.data(), text.size());
        state.ResumeTiming();
        UserSettings::writeUserScale (UserSettings::readUserScale());
        benchmark::DoNotOptimize (loadBandColourPair());
    }
}
BENCHMARK (BM_SettingsAccessesOfAnEditorOpen)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
} // namespace
