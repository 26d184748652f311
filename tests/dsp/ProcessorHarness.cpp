/*
 * Generates and measures stereo test signals, and drives a complete processor with them. Settings
 * go from the switch and band helpers through setBand to set, which looks up the parameter and
 * writes its plain value. Audio goes through process, which cuts the input into blocks, runs each
 * through processBlock and joins the results into a signal of the same length. Call prepare first:
 * settle takes its length from the stored sample rate, and process falls back on the stored block
 * size.
 */
#include "ProcessorHarness.h"

#include "core/ParameterIds.h"
#include "tests/support/TemporaryUserProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

StereoSignal makeImpulse (std::size_t numSamples)
{
    StereoSignal signal (numSamples);
    // An empty signal has no first sample to write; the others are already zero from the
    // constructor.
    if (numSamples > 0)
        signal.left[0] = signal.right[0] = 1.0f;
    return signal;
}

// nextFloat lies in [0, 1), so 0.75 with amplitude 0.5 becomes 0.5 x (1.5 - 1) = 0.25. Left and
// right draw alternately from one generator, so a seed repeats the same signal and a shorter one
// is the start of a longer one.
StereoSignal makeNoise (std::size_t numSamples, float amplitude, juce::int64 seed)
{
    juce::Random random (seed);
    StereoSignal signal (numSamples);
    for (std::size_t n = 0; n < numSamples; ++n)
    {
        signal.left[n] = amplitude * (2.0f * random.nextFloat() - 1.0f);
        signal.right[n] = amplitude * (2.0f * random.nextFloat() - 1.0f);
    }
    return signal;
}

bool allFinite (const StereoSignal& signal)
{
    for (const auto* channel : { &signal.left, &signal.right })
        for (auto sample : *channel)
            if (! std::isfinite (sample))
                return false;
    return true;
}

// If one signal is the start of the other, the shorter length is returned: 100 and 120 samples
// with equal beginnings give 100. A NaN counts as a difference even when both signals have it.
std::ptrdiff_t firstDifference (const StereoSignal& a, const StereoSignal& b)
{
    const auto length = std::min (a.size(), b.size());
    for (std::size_t n = 0; n < length; ++n)
        if (a.left[n] != b.left[n] || a.right[n] != b.right[n])
            return (std::ptrdiff_t) n;
    return a.size() == b.size() ? -1 : (std::ptrdiff_t) length;
}

// Gives 0 for an empty signal. A NaN sample leaves the peak unchanged, so finiteness has to be
// checked with allFinite.
float peakLevel (const StereoSignal& signal)
{
    float peak = 0.0f;
    for (const auto* channel : { &signal.left, &signal.right })
        for (auto sample : *channel)
            peak = std::max (peak, std::abs (sample));
    return peak;
}

// The harness declares this member ahead of the processor, so it is constructed first. Only the
// first harness creates the profile; later ones share it.
ProcessorHarness::PrivateUserFolder::PrivateUserFolder()
{
    // One for the life of the test binary.
    static quillane::testsupport::TemporaryUserProfile profile;
}

ProcessorHarness::ProcessorHarness() = default;

void ProcessorHarness::set (const juce::Identifier& id, float plainValue)
{
    auto* parameter = processor.parameterManager.getParameter (id);
    // On an unknown identifier this leaves set only: the test is marked as failed, but the caller
    // carries on.
    ASSERT_NE (parameter, nullptr) << id.toString();
    parameter->setPlainValue (plainValue);
}

void ProcessorHarness::setBand (int band, int key, float plainValue)
{
    set (getBandParamIds (band).byKey (key), plainValue);
}

void ProcessorHarness::setBandCount (int count)
{
    set (globalBandCountId, (float) count);
}

// The crossover between bands n and n + 1 is stored as the upper frequency of band n, so the fifth
// band gets none here.
void ProcessorHarness::setCrossovers (const std::array<float, 4>& hertz)
{
    for (int crossover = 0; crossover < 4; ++crossover)
        setBand (crossover, BandKey::highFrequency, hertz[(std::size_t) crossover]);
}

void ProcessorHarness::switchStagesOff()
{
    // Covers all numBands bands whatever the current band count, so raising the count later does
    // not bring in a band with these stages on.
    for (int band = 0; band < numBands; ++band)
    {
        setBand (band, BandKey::chorusEnable, 0.0f);
        setBand (band, BandKey::midSideEnable, 0.0f);
    }
}

void ProcessorHarness::switchEverythingOn (int chorusType)
{
    setBandCount (5);
    for (int band = 0; band < numBands; ++band)
    {
        setBand (band, BandKey::mix, 0.8f);
        setBand (band, BandKey::chorusEnable, 1.0f);
        setBand (band, BandKey::chorusType, (float) chorusType);
        setBand (band, BandKey::chorusDepth, 1.0f);
        setBand (band, BandKey::chorusFeedback, 0.95f);
        setBand (band, BandKey::chorusPreDelay, 0.3f);
        setBand (band, BandKey::chorusFrequency, 1.5f);
        setBand (band, BandKey::chorusMix, 0.7f);
        setBand (band, BandKey::midSideEnable, 1.0f);
        setBand (band, BandKey::midSideMix, 0.9f);
        setBand (band, BandKey::midSideBalance, 0.8f);
        setBand (band, BandKey::midSidePan, 0.3f);
        setBand (band, BandKey::haasLength, 0.5f);
    }
}

void ProcessorHarness::prepare (double newSampleRate, int newMaximumBlockSize)
{
    sampleRate = newSampleRate;
    maximumBlockSize = newMaximumBlockSize;
    processor.prepareToPlay (sampleRate, maximumBlockSize);
}

// At 48 kHz the default of 0.1 s gives 4800 zero samples, run in blocks of the prepared size; the
// output is dropped.
void ProcessorHarness::settle (double seconds)
{
    process (StereoSignal ((std::size_t) (seconds * sampleRate)));
}

StereoSignal ProcessorHarness::process (const StereoSignal& input, const std::vector<int>& blockSizes)
{
    StereoSignal output (input.size());
    juce::AudioBuffer<float> buffer (2, 0);
    juce::MidiBuffer midi;

    std::size_t position = 0;
    for (std::size_t block = 0; position < input.size(); ++block)
    {
        // Sizes must be positive, since position advances only by the block length. They are not
        // limited to the prepared maximum, which is left to the caller. For 1000 samples and sizes
        // { 512, 37 } the blocks are 512, 37 and the remaining 451.
        const auto requested = blockSizes.empty() ? maximumBlockSize : blockSizes[block % blockSizes.size()];
        const auto length = std::min ((std::size_t) requested, input.size() - position);
        // The old contents need not be kept, as both channels are overwritten next. The last
        // argument avoids a new allocation when the existing memory is large enough.
        buffer.setSize (2, (int) length, false, false, true);
        std::copy_n (input.left.begin() + (std::ptrdiff_t) position, length, buffer.getWritePointer (0));
        std::copy_n (input.right.begin() + (std::ptrdiff_t) position, length, buffer.getWritePointer (1));

        processor.processBlock (buffer, midi);

        // processBlock works in place, so the result has to be copied out before the next block
        // reuses the buffer.
        std::copy_n (buffer.getReadPointer (0), length, output.left.begin() + (std::ptrdiff_t) position);
        std::copy_n (buffer.getReadPointer (1), length, output.right.begin() + (std::ptrdiff_t) position);
        position += length;
    }
    return output;
}
