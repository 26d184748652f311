#include "dsp/ChorusKernels.h"

#include "dsp/FastMath.h"

#include <limits>

namespace
{
/** How a voice feeds its line: tanh ((y + in) x feedback) for the routines
    that divide their output by the feedback, tanh (y x feedback + in) for the
    one that adds its voices to the dry signal. */
enum class Feed
{
    scaledSum,
    addedInput
};

/** One voice over n samples: y[k] = the line read at x[k], then the line is
    fed from y[k] and in[k]. The reads of a run of samples all lie before the
    run's writes when the run is no longer than the shortest tap distance, so
    each run is read first and written after, as whole arrays. */
template <Feed feed>
void runVoice (ChorusState& state, CircularDelayLine& line, const float* x, const float* in, float* y, int n)
{
    auto& whole = state.tapWhole;
    auto& fraction = state.tapFraction;
    int shortest = std::numeric_limits<int>::max();
    for (std::size_t k = 0; k < static_cast<std::size_t> (n); ++k)
    {
        const int i = static_cast<int> (x[k]);
        const int below = i - static_cast<int> (static_cast<float> (i) > x[k]); // floor
        whole[k] = i;
        fraction[k] = x[k] - static_cast<float> (below);
        shortest = std::min (shortest, i);
    }
    const int runLength = std::max (shortest, 2) - 1;

    const float feedback = state.feedback;
    auto& fed = state.fed;
    for (int start = 0; start < n; start += runLength)
    {
        const auto m = static_cast<std::size_t> (std::min (runLength, n - start));
        const auto first = static_cast<std::size_t> (start);
        float* runY = y + first;
        if (shortest >= 2)
        {
            // The four taps of each sample side by side, then the cubics over the run.
            auto& taps = state.taps;
            for (std::size_t k = 0; k < m; ++k)
            {
                const float* oldest = line.neighbours (whole[first + k], k);
                for (std::size_t t = 0; t < 4; ++t)
                    taps[t][k] = oldest[3 - t];
            }
            for (std::size_t k = 0; k < m; ++k)
                runY[k] = CircularDelayLine::interpolate (taps[0][k], taps[1][k], taps[2][k], taps[3][k], fraction[first + k]);
        }
        else
        {
            for (std::size_t k = 0; k < m; ++k)
                runY[k] = line.read (x[first + k], k);
        }

        const float* runIn = in + first;
        for (std::size_t k = 0; k < m; ++k)
        {
            const float v = feed == Feed::scaledSum ? (runY[k] + runIn[k]) * feedback : runY[k] * feedback + runIn[k];
            fed[k] = fastmath::tanh (v);
        }

        if (! fastmath::allFinite (fed.data(), static_cast<int> (m)))
            state.linesFinite = false;
        line.write (fed.data(), m);
    }
}

/** Calls chunk (state, left, right, n) over the buffer in pieces of at most
    chorusChunkSize samples. */
template <typename Chunk>
void forEachChunk (ChorusState& state, juce::AudioBuffer<float>& buffer, Chunk chunk)
{
    buffer.setNotClear();
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    for (int start = 0; start < buffer.getNumSamples(); start += chorusChunkSize)
        chunk (state, left + start, right + start, std::min (chorusChunkSize, buffer.getNumSamples() - start));
}

/** The next n values of the LFOs of voices 0 .. count - 1 into lfoValues. */
void renderVoiceLfos (ChorusState& state, std::size_t count, int n)
{
    std::array<ChorusLfo*, numChorusVoices> lfos {};
    std::array<double*, numChorusVoices> outputs {};
    count = std::min (count, numChorusVoices);
    for (std::size_t v = 0; v < count; ++v)
    {
        lfos[v] = &state.lfos[v];
        outputs[v] = state.lfoValues[v].data();
    }
    renderLfos ({ lfos.data(), count }, outputs.data(), n);
}

float preDelaySamples (const ChorusState& state)
{
    return state.preDelay * state.maxPreDelaySamples;
}

/** Types 2 and 3: even voices feed and make the left channel, odd voices the
    right; delayOf (voice, lfo value) gives a voice's delay in samples. */
template <typename DelayOf>
void runVoicePairs (ChorusState& state, float* left, float* right, int n, DelayOf delayOf)
{
    auto& x = state.work[0];
    auto& y = state.work[1];
    auto& sumLeft = state.work[2];
    auto& sumRight = state.work[3];
    std::fill_n (sumLeft.begin(), n, 0.0f);
    std::fill_n (sumRight.begin(), n, 0.0f);

    renderVoiceLfos (state, state.voiceCount, n);
    for (std::size_t i = 0; i < std::min (state.voiceCount, numChorusVoices); i += 2)
    {
        for (std::size_t voice = i; voice < i + 2; ++voice)
        {
            const auto& lfo = state.lfoValues[voice];
            for (int k = 0; k < n; ++k)
                x[static_cast<std::size_t> (k)] = delayOf (voice, lfo[static_cast<std::size_t> (k)]);

            const bool isLeft = voice == i;
            runVoice<Feed::scaledSum> (state, state.delayLines[voice], x.data(), isLeft ? left : right, y.data(), n);

            auto& sum = isLeft ? sumLeft : sumRight;
            for (int k = 0; k < n; ++k)
                sum[static_cast<std::size_t> (k)] += 0.5f * y[static_cast<std::size_t> (k)];
        }
    }

    for (int k = 0; k < n; ++k)
    {
        left[k] = state.inverseFeedback * sumLeft[static_cast<std::size_t> (k)];
        right[k] = sumRight[static_cast<std::size_t> (k)] * state.inverseFeedback;
    }
}
} // namespace

void chorusKernelVelmora (ChorusState& state, juce::AudioBuffer<float>& buffer)
{
    forEachChunk (state, buffer, [] (ChorusState& s, float* left, float* right, int n) {
        auto& a = s.lfoValues[0];
        auto& b = s.lfoValues[1];
        renderVoiceLfos (s, 2, n);

        auto& xLeft = s.work[0];
        auto& xRight = s.work[1];
        auto& yLeft = s.work[2];
        auto& yRight = s.work[3];
        const float offset = preDelaySamples (s) + 227.0f;
        for (std::size_t k = 0; k < static_cast<std::size_t> (n); ++k)
        {
            xLeft[k] = static_cast<float> (a[k]) * s.voiceDepths[0] * s.depth + offset;
            xRight[k] = s.depth * s.voiceDepths[1] * static_cast<float> (b[k]) + offset;
        }

        runVoice<Feed::scaledSum> (s, s.delayLines[0], xLeft.data(), left, yLeft.data(), n);
        runVoice<Feed::scaledSum> (s, s.delayLines[1], xRight.data(), right, yRight.data(), n);

        for (std::size_t k = 0; k < static_cast<std::size_t> (n); ++k)
        {
            left[k] = yLeft[k] * s.inverseFeedback;
            right[k] = yRight[k] * s.inverseFeedback;
        }
    });
}

void chorusKernelOstrine (ChorusState& state, juce::AudioBuffer<float>& buffer)
{
    forEachChunk (state, buffer, [] (ChorusState& s, float* left, float* right, int n) {
        // The type's four voices make one group: voices 0 and 1 the left
        // channel, 2 and 3 the right.
        renderVoiceLfos (s, 4, n);

        auto& xA = s.work[0];
        auto& xB = s.work[1];
        auto& gainA = s.work[2];
        auto& gainB = s.work[3];
        auto& y = s.work[4];
        auto& sum = s.work[5];
        const float p = preDelaySamples (s);
        for (std::size_t k = 0; k < static_cast<std::size_t> (n); ++k)
        {
            xA[k] = static_cast<float> (s.lfoValues[0][k]) * 88.0f * s.depth + p + 132.0f;
            xB[k] = s.depth * static_cast<float> (s.lfoValues[1][k]) * 88.0f + p + 309.0f;
            gainA[k] = static_cast<float> (s.lfoValues[2][k] + 1.0) * 0.5f;
            gainB[k] = static_cast<float> (s.lfoValues[3][k] + 1.0) * 0.5f;
        }

        // Per side: the first voice is fed by the input, the second by the
        // input plus the gated first voice.
        const auto side = [&] (float* channel, CircularDelayLine& first, CircularDelayLine& second) {
            runVoice<Feed::addedInput> (s, first, xA.data(), channel, y.data(), n);
            for (std::size_t k = 0; k < static_cast<std::size_t> (n); ++k)
                sum[k] = channel[k] + gainA[k] * y[k];
            runVoice<Feed::addedInput> (s, second, xB.data(), sum.data(), y.data(), n);
            for (std::size_t k = 0; k < static_cast<std::size_t> (n); ++k)
                channel[k] = sum[k] + gainB[k] * y[k];
        };
        side (left, s.delayLines[0], s.delayLines[1]);
        side (right, s.delayLines[2], s.delayLines[3]);
    });
}

void chorusKernelArbeth (ChorusState& state, juce::AudioBuffer<float>& buffer)
{
    forEachChunk (state, buffer, [] (ChorusState& s, float* left, float* right, int n) {
        const float p = preDelaySamples (s);
        runVoicePairs (s, left, right, n, [&s, p] (std::size_t voice, double lfo) {
            const auto depthSamples = static_cast<double> (s.modDepthSamples[voice] / 3.0f);
            return static_cast<float> (lfo * depthSamples) * s.depth + s.baseDelaySamples[voice] + p;
        });
    });
}

void chorusKernelLunthe (ChorusState& state, juce::AudioBuffer<float>& buffer)
{
    forEachChunk (state, buffer, [] (ChorusState& s, float* left, float* right, int n) {
        const double p = preDelaySamples (s);
        runVoicePairs (s, left, right, n, [&s, p] (std::size_t voice, double lfo) {
            const double depthSamples = static_cast<double> (s.modDepthSamples[voice]) * static_cast<double> (s.depth);
            return static_cast<float> (depthSamples * lfo + static_cast<double> (s.baseDelaySamples[voice]) + p);
        });
    });
}
