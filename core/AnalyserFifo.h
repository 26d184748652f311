#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <mutex>
#include <vector>

/** Mono sample ring from the audio thread to the spectrum analyser. The audio
    thread writes without the mutex and publishes the new end atomically; the
    analyser reads, and prepareToPlay resizes, under the mutex. */
struct AnalyserFifo
{
    std::mutex mutex;
    juce::AbstractFifo fifo { 1 };
    std::vector<float> samples;
    std::atomic<float> sampleRate { 0.0f };

    /** Message thread: five seconds of audio at the given rate, emptied. */
    void prepare (double newSampleRate);

    /** Audio thread: appends what fits of one channel; the rest is dropped. */
    void write (const float* source, int numSamples) noexcept;
};
