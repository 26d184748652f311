#include "dsp/HaasProcessor.h"

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"
#include "dsp/FastMath.h"
#include "dsp/StageSampleRate.h"

#include <algorithm>
#include <array>
#include <cmath>

HaasProcessor::HaasProcessor (int band) : AudioProcessorBase (band) {}

HaasProcessor::HaasProcessor (int band, kel::GinParameterCallback& callbacks) : HaasProcessor (band)
{
    callbacks.addParameterSetter (getBandParamIds (band).haasLength, length);
}

void HaasProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto sampleRate = stageSampleRate (spec.sampleRate);
    samplesPerMs = static_cast<float> (sampleRate) / 1000.0f;
    maxDelaySamples = 15.0f * samplesPerMs;
    line.resize (maxDelaySamples + 1.0f);
}

void HaasProcessor::reset()
{
    line.clear();
}

float HaasProcessor::getDelaySamples() const noexcept
{
    const auto clampedLength = std::isfinite (length) ? std::clamp (length, 0.0f, 1.0f) : 0.0f;
    return clampedLength * maxDelaySamples + 1.0f;
}

void HaasProcessor::process (juce::AudioBuffer<float>& buffer)
{
    if (buffer.getNumChannels() < 2)
        return;

    buffer.setNotClear();
    auto* right = buffer.getWritePointer (1);
    const auto numSamples = static_cast<std::size_t> (buffer.getNumSamples());
    const auto x = getDelaySamples();
    const bool finite = fastmath::allFinite (right, buffer.getNumSamples());

    const int whole = static_cast<int> (x);
    if (whole < 2)
    {
        // The read takes the sample written just before: one at a time.
        for (std::size_t n = 0; n < numSamples; ++n)
        {
            const auto in = right[n];
            right[n] = line.read (x);
            line.write (in);
        }
    }
    else
    {
        // The delay holds for the whole block: over runs no longer than its
        // nearest tap, every read lies before the run's writes, so each run
        // is read as a whole (its taps side by side), then written.
        const float fraction = x - std::floor (x);
        std::array<float, 256> inputs;
        const auto runLength = std::min (static_cast<std::size_t> (whole - 1), inputs.size());
        for (std::size_t start = 0; start < numSamples; start += runLength)
        {
            const auto m = std::min (runLength, numSamples - start);
            float* run = right + start;
            std::copy (run, run + m, inputs.begin());

            // The oldest tap of each sample, until the taps wrap past the
            // ring's end (the guard copies cover the three after it).
            const auto oldest = (line.writeIndex - static_cast<std::size_t> (whole) - 2) & line.mask;
            const auto beforeEnd = std::min (m, line.size - oldest);
            const auto readRun = [fraction] (const float* taps, float* out, std::size_t count) {
                for (std::size_t k = 0; k < count; ++k)
                    out[k] = CircularDelayLine::interpolate (taps[k + 3], taps[k + 2], taps[k + 1], taps[k], fraction);
            };
            readRun (line.data.data() + oldest, run, beforeEnd);
            readRun (line.data.data(), run + beforeEnd, m - beforeEnd);
            line.write (inputs.data(), m);
        }
    }

    // A non-finite input would come out again one delay later: start clean.
    if (! finite)
        line.clear();
}
