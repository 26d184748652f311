/*
 * Sizes the sample ring from the host's rate and copies audio blocks into it, in two pieces when a
 * block wraps past the ring's end.
 */
#include "core/AnalyserFifo.h"

#include "core/SampleRateLimit.h"

#include <cmath>

namespace
{
// Clamp absurd host rates so the ring's size stays sane.
constexpr double lowestRingRate = 1000.0;
} // namespace

void AnalyserFifo::prepare (double newSampleRate)
{
    const auto ringRate = std::isfinite (newSampleRate)
                              ? juce::jlimit (lowestRingRate, highestSampleRate, newSampleRate)
                              : 44100.0;
    {
        const std::lock_guard lock (mutex);
        fifo.reset();
        // An unclamped 48000 Hz gives 240000 slots.
        const auto capacity = (int) (5.0 * ringRate);
        fifo.setTotalSize (capacity);
        samples.assign ((size_t) capacity, 0.0f);
    }
    sampleRate.store ((float) newSampleRate);
}

void AnalyserFifo::write (const float* source, int numSamples) noexcept
{
    // The scope's destructor advances the write position, so it must outlive both copies for a
    // reader to find them finished.
    const auto scope = fifo.write (juce::jmax (0, numSamples));
    if (scope.blockSize1 > 0)
        std::copy_n (source, scope.blockSize1, samples.data() + scope.startIndex1);
    if (scope.blockSize2 > 0)
        std::copy_n (source + scope.blockSize1, scope.blockSize2, samples.data() + scope.startIndex2);
}
