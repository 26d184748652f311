#pragma once

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

/** Stereo noise of benchBlockSize samples at about -6 dBFS. */
juce::AudioBuffer<float> makeBenchInput (juce::int64 seed = 1);

/** Reports "rtf", the processing time per second of audio (shown in
    seconds: 0.05s = 5 % of one core in real time), for state.iterations()
    blocks of benchBlockSize samples at benchSampleRate. */
void reportRealTimeFactor (benchmark::State& state);

/** Moves the user's folder (and the application-data folder in it) to a
    temporary one for the rest of the run, so that a processor's program
    folder is not made in the real one. */
void useTemporaryUserFolder();
