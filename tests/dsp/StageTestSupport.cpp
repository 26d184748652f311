/*
 * Builds stereo test buffers, runs a stage over them in uneven blocks and measures the result. The
 * noise and impulse makers hand a per-sample function to makeStereo, and processInBlocks
 * overwrites the buffer with the stage's output. The remaining functions only read a buffer, to
 * look for non-finite values, its peak or its loud samples.
 */
#include "StageTestSupport.h"

#include <cmath>

juce::dsp::ProcessSpec stereoSpec (double sampleRate, int maximumBlockSize)
{
    return { sampleRate, static_cast<juce::uint32> (maximumBlockSize), 2 };
}

juce::AudioBuffer<float> makeStereo (int numSamples, const std::function<float (int, int)>& fill)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int channel = 0; channel < 2; ++channel)
        for (int n = 0; n < numSamples; ++n)
            buffer.setSample (channel, n, fill (channel, n));
    return buffer;
}

juce::AudioBuffer<float> makeStereoNoise (int numSamples, float amplitude, juce::int64 seed)
{
    // makeStereo fills the left channel before the right, so with 100 samples draws 0 to 99 go
    // left and 100 to 199 go right. The same seed gives the same noise.
    juce::Random random (seed);
    return makeStereo (numSamples, [&] (int, int) { return amplitude * (2.0f * random.nextFloat() - 1.0f); });
}

juce::AudioBuffer<float> makeStereoImpulse (int numSamples)
{
    return makeStereo (numSamples, [] (int, int n) { return n == 0 ? 1.0f : 0.0f; });
}

void processInBlocks (AudioProcessorBase& stage, juce::AudioBuffer<float>& buffer, const std::vector<int>& blockSizes)
{
    std::size_t next = 0;
    for (int start = 0; start < buffer.getNumSamples();)
    {
        // The last block is cut to what is left: 1000 samples with sizes { 512, 300 } run as 512,
        // 300 and 188. A size of 0 reaches the stage as an empty block and does not advance, so
        // the list needs a positive entry.
        const int size = std::min (blockSizes[next++ % blockSizes.size()], buffer.getNumSamples() - start);
        // The block refers to the buffer's own samples, so the stage's output lands there without
        // copying back.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, start, size);
        stage.process (block);
        start += size;
    }
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            if (! std::isfinite (buffer.getSample (channel, n)))
                return false;
    return true;
}

float peakLevel (const juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    if (numSamples < 0)
        numSamples = buffer.getNumSamples() - startSample;
    float peak = 0.0f;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int n = startSample; n < startSample + numSamples; ++n)
            peak = std::max (peak, std::abs (buffer.getSample (channel, n)));
    return peak;
}

std::vector<int> samplesAbove (const juce::AudioBuffer<float>& buffer, int channel, float threshold)
{
    std::vector<int> indices;
    for (int n = 0; n < buffer.getNumSamples(); ++n)
        if (std::abs (buffer.getSample (channel, n)) > threshold)
            indices.push_back (n);
    return indices;
}
