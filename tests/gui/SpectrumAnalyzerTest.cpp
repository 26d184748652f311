/*
 * Checks the spectrum analyser from the samples in the processor's fifo to the painted curve. Time
 * slices take samples from the fifo, five staggered windows turn them into spectra, and these go
 * in turn into five history rows guarded by a mutex; painting derives the levels and curve points
 * from them. Most tests detach the analyser from the shared "fft" thread and run the slices
 * themselves, which makes every step repeatable. The last two leave it attached and cover how that
 * thread is shared, stopped and started again.
 */
#include "GuiTestSupport.h"
#include "WidgetTestSupport.h"

#include "gui/panels/SpectrumAnalyzerComponent.h"
#include "gui/panels/SpectrumAnalyzerTimeSliceThread.h"
#include "gui/toolkit/FrequencyAxis.h"
#include "gui/toolkit/Theme.h"
#include "tests/support/ThreadNames.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// 100 x 48000 / 2048 = 2343.75. binX is the place of that frequency on the axis from 0 to 1; on a
// display 570 wide it is column 349.
constexpr int bin = 100; // 2343.75 Hz at 48 kHz
constexpr float binX = 0.6127f;

/** A sine that fits the FFT window exactly: a whole number of cycles per
    2048 samples. */
std::vector<float> sine (int atBin, int numSamples, float amplitude = 1.0f)
{
    std::vector<float> samples ((size_t) numSamples);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * atBin * (double) i / 2048.0);
    return samples;
}

std::vector<float> constant (float value, int numSamples)
{
    return std::vector<float> ((size_t) numSamples, value);
}

/** Threads of this process named "fft"; -1 where they cannot be listed. */
int fftThreads()
{
    return quillane::testsupport::countThreadsNamed ("fft").value_or (-1);
}

struct Spectrum : guitest::ProcessorFixture
{
    // The sample rate fixes the bin width at 48000 / 2048 = 23.44 Hz, on which the expected
    // frequencies and positions below rest.
    Spectrum() { processor.prepareToPlay (48000.0, 512); }

    /** What the audio thread does at the end of each block. */
    void play (const std::vector<float>& samples)
    {
        // Blocks of 512, the last one shorter if the length is no multiple. With a detached
        // analyser nothing reads the fifo until drain() is called.
        for (size_t start = 0; start < samples.size(); start += 512)
            processor.analyserFifo.write (samples.data() + start,
                                          (int) juce::jmin ((size_t) 512, samples.size() - start));
    }

    /** The analyser leaves the shared thread, and the test takes its slices
        itself, so each step is exactly known. */
    static void detach (SpectrumAnalyzer& analyser) { SpectrumAnalyzerTimeSliceThread::removeClient (&analyser); }

    // Runs slices until the fifo is empty. Each slice must take some samples, or this loop would
    // not end.
    void drain (SpectrumAnalyzer& analyser)
    {
        while (processor.analyserFifo.fifo.getNumReady() > 0)
            EXPECT_EQ (analyser.useTimeSlice(), 1);
    }

    // Returns a copy that is finished before the lock is released, so callers can look at it
    // without holding the mutex.
    static std::vector<BinLevel> levels (SpectrumAnalyzer& analyser)
    {
        auto& history = analyser.getHistory();
        const std::lock_guard lock (history.mutex);
        return history.levels;
    }
};

/** One analyser display, detached from the thread, 570 x 200. */
struct Display : Spectrum
{
    Display() { reopen(); }

    /** A new display, as a new editor makes. */
    void reopen()
    {
        // The old display is destroyed first; assigning directly would build the new one while the
        // old one still exists. Detaching comes right after construction, before any samples are
        // played.
        display.reset();
        display = std::make_unique<SpectrumAnalyzerComponent> (processor);
        detach (display->getAnalyzer());
        display->setSize (570, 200);
    }

    SpectrumAnalyzer& analyser() { return display->getAnalyzer(); }
    juce::Image paint() { return widgettest::render (*display); }
    // The level as the last paint left it: the curve moves on by one step per paint, not per
    // spectrum.
    float level (int k) { return levels (analyser())[(size_t) k].current; }

    /** Plays the samples, lets the analyser take them all and paints once. */
    juce::Image show (const std::vector<float>& samples)
    {
        play (samples);
        drain (analyser());
        return paint();
    }

    std::unique_ptr<SpectrumAnalyzerComponent> display;
};

/** The highest opaque white pixel of the curve: its column and row. */
juce::Point<int> curveTop (const juce::Image& image)
{
    // Scans from the top, left to right, so the leftmost pixel wins in a tied row. With no bright
    // pixel the row is the image height, which the tests read as a curve on the bottom edge.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getPerceivedBrightness() > 0.9f)
                return { x, y };
    return { -1, image.getHeight() };
}

TEST_F (Display, AFullScaleSineShowsItsPeakAtItsBin)
{
    // 8192 samples give ten spectra, two for each of the five rows, so what the first, partly
    // filled windows produced is overwritten before the paint.
    const auto image = show (sine (bin, 8192));
    guitest::saveSnapshotIfRequested (image, "spectrum-sine");

    // 2 x the mean of five spectra of 1024 / (5 x 1024): 0.4, -7.96 dB.
    EXPECT_NEAR (level (bin), 0.90f, 0.005f);
    for (int k = 0; k < SpectrumAnalyzer::numBins; ++k)
    {
        if (std::abs (k - bin) > 1)
        {
            EXPECT_LT (level (k), level (bin) - 0.05f) << k;
        }
    }

    // A level of 1 is drawn at half the height: 0.9 lies 90 units up, less
    // the little that the rounded corners take off so sharp a peak.
    const auto top = curveTop (image);
    // 0.6127 x 570 = 349.2. With a height of 200, a level of 0.9 puts the exact peak at y 110, and
    // the rounding may lower it by up to 10.
    EXPECT_NEAR (top.x, binX * 570.0f, 3.0f);
    EXPECT_GE (top.y, 110);
    EXPECT_LE (top.y, 120);
}

TEST_F (Display, BeforeAnySpectrumTheCurveLiesOnTheBottomEdge)
{
    const auto image = paint();
    for (const auto& l : levels (analyser()))
        EXPECT_EQ (l.current, 0.0f);
    EXPECT_EQ (curveTop (image).y, 200) << "no curve above the bottom edge";

    // A slice with no audio leaves the history as it is.
    auto& history = analyser().getHistory();
    EXPECT_EQ (analyser().useTimeSlice(), 1);
    const std::lock_guard lock (history.mutex);
    EXPECT_EQ (history.writeIndex, 1);
    // JUCE drops this flag as soon as a write pointer is requested, so it shows that the rows were
    // not even opened for writing.
    EXPECT_TRUE (history.rows.hasBeenCleared());
}

TEST_F (Display, SilenceLetsTheCurveFallInDoublingSteps)
{
    show (sine (bin, 8192));
    const auto peak = level (bin);

    // The silence fills all five rows before the single paint, so the target is already 0 and the
    // level has fallen by just the first step.
    show (constant (0.0f, 8192));
    float expected = peak;
    // From about 0.90 the level goes to 0.88, 0.84, 0.76 and 0.60. The paint at the end of each
    // round makes the next step, twice as large as the one before.
    for (const float fall : { 0.02f, 0.04f, 0.08f, 0.16f })
    {
        expected -= fall;
        EXPECT_NEAR (level (bin), expected, 1.0e-5f) << fall;
        paint();
    }

    // Louder again during the fall: up at once, and the steps start over.
    show (sine (bin, 8192));
    EXPECT_NEAR (level (bin), peak, 0.005f);
    show (constant (0.0f, 8192));
    EXPECT_NEAR (level (bin), peak - 0.02f, 0.005f);

    // From 0.88 the steps 0.04, 0.08, 0.16 and 0.32 leave 0.28, and the next, 0.64, would
    // overshoot. Five paints are therefore enough, and the others show that the level stays at 0.
    for (int i = 0; i < 10; ++i)
        paint();
    EXPECT_EQ (level (bin), 0.0f) << "the fall ends at the target";
    EXPECT_EQ (curveTop (paint()).y, 200);
}

TEST_F (Display, BinsAreDrawnOnTheFrequencyAxis)
{
    // The points are read after a paint, with the lock taken only once painting is done.
    paint();
    auto& history = analyser().getHistory();
    const std::lock_guard lock (history.mutex);
    ASSERT_EQ (history.points.size(), 1024u);
    EXPECT_EQ (history.points[0].x, 0.0f) << "0 Hz is drawn at 20 Hz";
    EXPECT_NEAR (history.points[1].x, 0.016f, 0.001f) << "23.4 Hz";
    EXPECT_NEAR (history.points[(size_t) bin].x, binX, 0.001f);
    // Bin 853 lies at 19992 Hz and bin 854 at 20016 Hz, so from here on the positions are held at
    // the right edge.
    for (size_t k = 854; k < 1024; ++k)
        EXPECT_EQ (history.points[k].x, 1.0f) << k << ": above 20 kHz";
}

TEST_F (Display, DrawsElevenDashedGridLinesWithTheirLabelsToTheRight)
{
    const auto image = paint();

    // Each line: dashes of 5 drawn, 10 skipped, from the top.
    for (const auto& line : SpectrumAnalyzerComponent::frequencyGridLines)
    {
        const auto x = frequencyToX01 (line.hertz) * 570.0f;
        const auto column = (int) std::floor (x);
        // A line at a fractional x spreads over neighbouring columns, so the brightest pixel of
        // two columns is taken.
        const auto brightest = [&] (int fromY, int toY) {
            float b = 0.0f;
            for (int y = fromY; y < toY; ++y)
                for (const auto c : { column, column + 1 })
                    b = juce::jmax (b, image.getPixelAt (c, y).getPerceivedBrightness());
            return b;
        };
        const auto background = backgroundColour.getPerceivedBrightness();
        // The pattern repeats every 15 units: dashes cover y 0 to 5 and 15 to 20. Rows 16 to 18
        // lie inside the second dash, rows 6 to 13 inside the first gap.
        EXPECT_GT (brightest (16, 19), background + 0.05f) << line.label << ": second dash";
        EXPECT_NEAR (brightest (6, 14), background, 0.01f) << line.label << ": the gap, and no label left of it";
    }

    // The "10k" label starts 5 units right of its line, in the top row.
    const auto tenK = frequencyToX01 (10000.0f) * 570.0f;
    bool labelPixel = false;
    for (int y = 2; y < 14; ++y)
        for (int x = (int) tenK + 5; x < (int) tenK + 20; ++x)
            labelPixel = labelPixel
                         || image.getPixelAt (x, y).getPerceivedBrightness()
                                > backgroundColour.getPerceivedBrightness() + 0.1f;
    EXPECT_TRUE (labelPixel);
    // The checks above take their positions from frequencyToX01 itself, so these two pin it to
    // fixed numbers.
    EXPECT_NEAR (frequencyToX01 (50.0f), 0.118f, 0.001f);
    EXPECT_NEAR (frequencyToX01 (10000.0f), 0.865f, 0.001f);
}

TEST_F (Display, ABadBlockNeverSticksAndTheCurveRecovers)
{
    // About 1.4e-42, below the smallest normal float of about 1.2e-38.
    const auto denormal = std::numeric_limits<float>::denorm_min() * 1000.0f;
    struct Case
    {
        const char* what;
        float value;
    };
    // 1.0e30 fits a float but its square does not. With 3.0e37 even a sum can overflow: a third of
    // 2048 samples adds up to about 2e40, beyond the float limit of 3.4e38.
    const Case cases[] {
        { "NaN", std::numeric_limits<float>::quiet_NaN() },
        { "infinity", std::numeric_limits<float>::infinity() },
        { "minus infinity", -std::numeric_limits<float>::infinity() },
        { "huge", 1.0e30f },
        { "beyond float on transform", 3.0e37f },
        { "denormals", denormal },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh display for each case, so no rows or levels carry over from the one before.
        reopen();
        // 4096 samples complete each of the five windows once, so every row gets a spectrum with
        // bad input in it.
        auto bad = sine (bin, 4096);
        for (size_t i = 0; i < bad.size(); i += 3)
            bad[i] = c.value;
        show (bad);

        const auto checkDrawable = [this] {
            auto& history = analyser().getHistory();
            const std::lock_guard lock (history.mutex);
            // A level of 1 is half the height, so 2 is the top edge. A failing ASSERT leaves only
            // this lambda, and the test goes on.
            for (const auto& l : history.levels)
                ASSERT_TRUE (std::isfinite (l.current) && l.current >= 0.0f && l.current <= 2.0f) << l.current;
            for (const auto& p : history.points)
                ASSERT_TRUE (std::isfinite (p.x) && std::isfinite (p.y));
        };
        checkDrawable();

        show (sine (bin, 8192));
        // Enough paints for any stray peak to come down: even from 2, the doubling steps starting
        // at 0.02 reach 0 after seven.
        for (int i = 0; i < 12; ++i)
            paint();
        checkDrawable();
        EXPECT_NEAR (level (bin), 0.90f, 0.005f);
        EXPECT_LT (level (900), 0.1f) << "far from the sine the curve came down again";
        EXPECT_NEAR (curveTop (paint()).x, binX * 570.0f, 3.0f);
    }
}

TEST_F (Spectrum, FiveStaggeredWindowsGiveASpectrumEvery819Or820Samples)
{
    SpectrumAnalyzer analyser (processor);
    detach (analyser);
    auto& history = analyser.getHistory();
    const auto writeIndex = [&history] {
        const std::lock_guard lock (history.mutex);
        return history.writeIndex;
    };

    // The windows complete after 820, 1639, 2458, 3277 and 4096 samples.
    const auto samples = sine (bin, 8192);
    struct Step
    {
        size_t upTo;
        int writeIndex;
    };
    // 4096 / 5 = 819.2, hence gaps of 819 or 820 samples. writeIndex is the row to be written
    // next: it starts at 1, moves on with each spectrum and wraps from 4 to 0. The pairs such as
    // 819 and 820 pin the exact sample at which a window completes.
    const Step steps[] { { 819, 1 },  { 820, 2 },  { 1638, 2 }, { 1639, 3 }, { 3276, 4 },
                         { 3277, 0 }, { 4095, 0 }, { 4096, 1 }, { 4916, 2 } };
    size_t played = 0;
    for (const auto& step : steps)
    {
        // upTo is a running total, so only the samples not yet played are written: 819, then 1,
        // then 818 and so on.
        processor.analyserFifo.write (samples.data() + played, (int) (step.upTo - played));
        played = step.upTo;
        drain (analyser);
        EXPECT_EQ (writeIndex(), step.writeIndex) << step.upTo;
    }

    // A steady sine: every row holds the same spectrum.
    play (samples);
    drain (analyser);
    const std::lock_guard lock (history.mutex);
    for (int row = 1; row < 5; ++row)
        EXPECT_NEAR (history.rows.getSample (row, bin), history.rows.getSample (0, bin), 1.0e-5f) << row;
    // A full-scale sine has a magnitude of 2048 / 2 = 1024 in its bin; the stored value is that
    // divided by 5 x 1024.
    EXPECT_NEAR (history.rows.getSample (0, bin), 0.2f, 0.001f) << "1024 / (5 x 1024)";
}

TEST_F (Spectrum, SpectraGoToTheRowsInTurnFromRowOne)
{
    SpectrumAnalyzer analyser (processor);
    detach (analyser);
    auto& history = analyser.getHistory();

    std::vector<float> magnitudes (2048);
    const int expectedRows[] { 1, 2, 3, 4, 0, 1 };
    for (int push = 0; push < 6; ++push)
    {
        // The factor 5 x 1024 cancels the scaling in pushSpectrum(), so the first push is stored
        // as 1, the second as 2. The sixth must replace the first in row 1.
        std::fill (magnitudes.begin(), magnitudes.end(), (float) (push + 1) * 5.0f * 1024.0f);
        analyser.pushSpectrum (magnitudes.data());
        const std::lock_guard lock (history.mutex);
        EXPECT_FLOAT_EQ (history.rows.getSample (expectedRows[push], 7), (float) (push + 1)) << push;
    }

    // What is no number is stored as silence.
    magnitudes[3] = std::numeric_limits<float>::quiet_NaN();
    magnitudes[4] = std::numeric_limits<float>::infinity();
    // The seventh push goes to row 2. Bin 5 still holds the fill of the sixth, 6 x 5 x 1024, which
    // shows that only the two bad bins are silenced.
    analyser.pushSpectrum (magnitudes.data());
    const std::lock_guard lock (history.mutex);
    EXPECT_EQ (history.rows.getSample (2, 3), 0.0f);
    EXPECT_EQ (history.rows.getSample (2, 4), 0.0f);
    EXPECT_FLOAT_EQ (history.rows.getSample (2, 5), 6.0f);
}

TEST_F (Spectrum, AnalysersShareOneFftThreadThatTheLastOneJoins)
{
    // Also fails if an analyser from an earlier test is still alive, since the instance is shared
    // by the whole process.
    ASSERT_EQ (SpectrumAnalyzerTimeSliceThread::getInstanceWithoutCreating(), nullptr);
    // Accepts -1 too, where threads cannot be listed; the exact counts below are skipped in that
    // case.
    EXPECT_LE (fftThreads(), 0);

    BrisalAudioProcessor otherProcessor;
    otherProcessor.prepareToPlay (48000.0, 512);
    auto first = std::make_unique<SpectrumAnalyzer> (processor);
    auto* thread = SpectrumAnalyzerTimeSliceThread::getInstanceWithoutCreating();
    ASSERT_NE (thread, nullptr);
    EXPECT_EQ (thread->getThreadName(), "fft");
    if (fftThreads() >= 0)
    {
        EXPECT_EQ (fftThreads(), 1) << "the probe sees the thread";
    }

    auto second = std::make_unique<SpectrumAnalyzer> (otherProcessor);
    EXPECT_EQ (SpectrumAnalyzerTimeSliceThread::getInstanceWithoutCreating(), thread);
    EXPECT_EQ (thread->getNumClients(), 2);
    if (fftThreads() >= 0)
    {
        EXPECT_EQ (fftThreads(), 1);
    }

    // The thread works for both: each history fills with its own input.
    play (sine (bin, 8192));
    // The limit turns a thread that does no work into a failed check instead of an endless wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while (processor.analyserFifo.fifo.getNumReady() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    first.reset(); // waits for a slice in progress
    EXPECT_EQ (processor.analyserFifo.fifo.getNumReady(), 0);
    EXPECT_EQ (SpectrumAnalyzerTimeSliceThread::getInstanceWithoutCreating(), thread);
    EXPECT_EQ (thread->getNumClients(), 1);

    // The last client takes the thread with it, so the pointer held in thread must not be used
    // from here on.
    second.reset();
    EXPECT_EQ (SpectrumAnalyzerTimeSliceThread::getInstanceWithoutCreating(), nullptr);
    if (fftThreads() >= 0)
    {
        EXPECT_EQ (fftThreads(), 0) << "joined, not left running";
    }

    // Leaving again with no thread does not make one.
    SpectrumAnalyzerTimeSliceThread::removeClient (nullptr);
    EXPECT_EQ (SpectrumAnalyzerTimeSliceThread::getInstanceWithoutCreating(), nullptr);
}

TEST_F (Spectrum, TheThreadTakesTheInputAndANewOneStartsAfterTheLastClosed)
{
    for (int opening = 0; opening < 3; ++opening)
    {
        // Stays attached here, so the shared thread does the work. The analyser is destroyed at
        // the end of each round, and the next round needs a new thread.
        SpectrumAnalyzer analyser (processor);
        play (sine (bin, 8192));
        auto& history = analyser.getHistory();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
        float seen = 0.0f;
        // Row 0 is the last of the five to be filled, after 3277 samples, so a value near 0.2
        // there means a full round was processed. The mutex is held just for the read, which lets
        // the thread write in between.
        while (seen < 0.19f && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
            const std::lock_guard lock (history.mutex);
            seen = history.rows.getSample (0, bin);
        }
        EXPECT_NEAR (seen, 0.2f, 0.001f) << opening;
    }
    EXPECT_EQ (SpectrumAnalyzerTimeSliceThread::getInstanceWithoutCreating(), nullptr);
}
} // namespace
