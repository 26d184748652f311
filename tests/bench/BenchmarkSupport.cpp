/*
 * Supplies benchmarks with seeded, repeatable noise, a real-time-factor counter and a temporary
 * user profile.
 */
#include "BenchmarkSupport.h"

#include "tests/support/TemporaryUserProfile.h"

juce::AudioBuffer<float> makeBenchInput (juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (2, benchBlockSize);
    for (int channel = 0; channel < 2; ++channel)
        for (int n = 0; n < benchBlockSize; ++n)
            buffer.setSample (channel, n, random.nextFloat() - 0.5f);
    return buffer;
}

void reportRealTimeFactor (benchmark::State& state)
{
    const double audioSeconds = static_cast<double> (state.iterations()) * benchBlockSize / benchSampleRate;
    // The rate divides audio seconds by elapsed time and the inversion flips that: 10 s processed
    // in 0.5 s reads 0.05.
    state.counters["rtf"] = benchmark::Counter (audioSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void useTemporaryUserFolder()
{
    // Static, so repeated calls share one profile that lasts until exit.
    static const quillane::testsupport::TemporaryUserProfile profile;
}
