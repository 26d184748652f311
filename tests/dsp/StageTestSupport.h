#pragma once

#include "dsp/AudioProcessorBase.h"

#include <functional>
#include <vector>

// Helpers for tests that drive one band stage directly.

juce::dsp::ProcessSpec stereoSpec (double sampleRate, int maximumBlockSize = 512);

/** A stereo buffer of numSamples samples, both channels from fill (channel, n). */
juce::AudioBuffer<float> makeStereo (int numSamples, const std::function<float (int, int)>& fill);

/** Uniform noise in [-amplitude, amplitude), independent on both channels. */
juce::AudioBuffer<float> makeStereoNoise (int numSamples, float amplitude, juce::int64 seed);

/** A unit impulse at sample 0 on both channels. */
juce::AudioBuffer<float> makeStereoImpulse (int numSamples);

/** Runs the stage over the buffer in place, in blocks whose sizes cycle
    through blockSizes. */
void processInBlocks (AudioProcessorBase& stage, juce::AudioBuffer<float>& buffer, const std::vector<int>& blockSizes);

bool allFinite (const juce::AudioBuffer<float>& buffer);
float peakLevel (const juce::AudioBuffer<float>& buffer, int startSample = 0, int numSamples = -1);

/** Indices where |channel| exceeds threshold. */
std::vector<int> samplesAbove (const juce::AudioBuffer<float>& buffer, int channel, float threshold);
