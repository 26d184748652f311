/*
 * Moves samples from the processor's fifo into five overlapping buffers and turns each full one
 * into a row of magnitudes. useTimeSlice() copies a chunk out under the fifo's mutex, then feeds
 * it to every ring with that lock released. pushSpectrum() takes the history's mutex just to store
 * a row, so the two locks are never held together.
 */
#include "gui/panels/SpectrumAnalyzer.h"

#include "core/BrisalAudioProcessor.h"
#include "gui/panels/SpectrumAnalyzerTimeSliceThread.h"

#include <cmath>

SpectrumAnalyzer::SpectrumAnalyzer (BrisalAudioProcessor& processor_)
    : processor (processor_), fifo (&processor_.analyserFifo)
{
    for (size_t k = 0; k < rings.size(); ++k)
    {
        rings[k].writePos = k * (size_t) (ringSize / numRings);
        rings[k].filling.assign ((size_t) ringSize, 0.0f);
        rings[k].ready.assign ((size_t) ringSize, 0.0f);
    }
    chunk.reserve ((size_t) ringSize);
    // The display averages all five rows from its first paint, so rows not yet written must read
    // as silence.
    history.rows.clear();

    // Comes last, as the thread may call useTimeSlice() as soon as the client is added.
    SpectrumAnalyzerTimeSliceThread::addClient (this);
}

SpectrumAnalyzer::~SpectrumAnalyzer()
{
    SpectrumAnalyzerTimeSliceThread::removeClient (this);
}

int SpectrumAnalyzer::useTimeSlice()
{
    constexpr int callAgainMs = 1;

    const auto available = fifo->fifo.getNumReady();
    if (available < 1)
        return callAgainMs;

    const juce::ScopedNoDenormals noDenormals;
    const auto n = (size_t) juce::jmin (available, ringSize);
    chunk.assign (n, 0.0f);

    {
        const std::lock_guard lock (fifo->mutex);
        const auto scope = fifo->fifo.read ((int) n);
        if (scope.blockSize1 > 0)
            std::copy_n (fifo->samples.data() + scope.startIndex1, scope.blockSize1, chunk.data());
        if (scope.blockSize2 > 0)
            std::copy_n (fifo->samples.data() + scope.startIndex2, scope.blockSize2, chunk.data() + scope.blockSize1);
    }

    for (auto& ring : rings)
    {
        // n is at most ringSize, so a ring completes at most once per pass. With writePos 3276 and
        // n 1000, 820 samples fill the window, 180 spill into ready, and after the swap writing
        // goes on at 180.
        const auto fits = juce::jmin (n, (size_t) ringSize - ring.writePos);
        std::copy_n (chunk.data(), fits, ring.filling.data() + ring.writePos);
        std::copy_n (chunk.data() + fits, n - fits, ring.ready.data());

        ring.writePos += n;
        if (ring.writePos < (size_t) ringSize)
            continue;

        // The window is complete: the spilled samples already start the next.
        ring.writePos %= (size_t) ringSize;
        std::swap (ring.filling, ring.ready);

        window.multiplyWithWindowingTable (ring.ready.data(), (size_t) fftSize);
        // Works in place: the first 2048 samples are the input, but the transform needs room for
        // all 4096 floats.
        fft.performFrequencyOnlyForwardTransform (ring.ready.data());
        pushSpectrum (ring.ready.data());
    }

    return callAgainMs;
}

void SpectrumAnalyzer::pushSpectrum (const float* magnitudes)
{
    const std::lock_guard lock (history.mutex);

    // One block of NaN or infinite audio must not stay in the display.
    auto* row = history.rows.getWritePointer (history.writeIndex);
    constexpr float gain = 1.0f / (5.0f * (float) numBins);
    for (int k = 0; k < numBins; ++k)
        row[k] = std::isfinite (magnitudes[k]) ? magnitudes[k] * gain : 0.0f;

    history.writeIndex = (history.writeIndex + 1) % numRings;
}
