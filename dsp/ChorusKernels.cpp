#include "dsp/ChorusKernels.h"

#include "dsp/FastMath.h"

#include <cstring>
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

/** One voice over n samples: y[k] = the voice's line read at x[k] (at the
    line's scale), then the line is fed from y[k] and in[k]. The reads of a
    run of samples all lie before the run's writes when the run is no longer
    than the shortest tap distance, so each run is read first and written
    after, as whole arrays. */
template <Feed feed>
void runVoice (ChorusState& state, std::size_t voice, const float* x, const float* in, float* y, int n)
{
    auto& line = state.delayLines[voice];
    const float readGain = state.readGain (voice), writeGain = state.writeGain (voice);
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
                runY[k] = CircularDelayLine::interpolate (taps[0][k], taps[1][k], taps[2][k], taps[3][k],
                                                          fraction[first + k])
                          * readGain;
        }
        else
        {
            for (std::size_t k = 0; k < m; ++k)
                runY[k] = line.read (x[first + k], k) * readGain;
        }

        const float* runIn = in + first;
        for (std::size_t k = 0; k < m; ++k)
        {
            const float v = feed == Feed::scaledSum ? (runY[k] + runIn[k]) * feedback : runY[k] * feedback + runIn[k];
            fed[k] = fastmath::tanh (v) * writeGain;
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

/** The next n values of the LFOs of voices 0 .. count - 1 into lfoValues,
    lane-ordered. */
void renderVoiceLfos (ChorusState& state, std::size_t count, int n)
{
    renderLfos ({ state.lfos.data(), std::min (count, numChorusVoices) }, state.lfoValues.data(), n, *state.lanes);
}

float preDelaySamples (const ChorusState& state)
{
    return state.preDelay * state.maxPreDelaySamples;
}

/** Two floats side by side: the left and right values of a sample. */
using Pair [[gnu::vector_size (2 * sizeof (float))]] = float;

/** Types 2 and 3, the ten voices side by side in lanes (element 10 k + v
    being voice v at sample k): the constants of the lanes for this block,
    computed for the first row of voices and repeated along the pattern. */
void setUpVoiceLanes (ChorusState& state, ChorusDelayLaw law)
{
    auto& lanes = state.voiceLanes;
    constexpr auto voices = ChorusVoiceLanes::voices;
    lanes.unitGains = true;
    for (std::size_t voice = 0; voice < voices; ++voice)
    {
        auto& line = state.delayLines[voice];
        lanes.line[voice] = line.data.data();
        lanes.mask[voice] = static_cast<std::uint32_t> (line.mask);
        lanes.baseDelay[voice] = state.baseDelaySamples[voice];
        lanes.depthScale[voice] = state.modDepthSamples[voice] / 3.0f;
        lanes.wideDepthScale[voice] = static_cast<double> (state.modDepthSamples[voice])
                                      * static_cast<double> (state.depth);
        lanes.readGain[voice] = state.readGain (voice);
        lanes.writeGain[voice] = state.writeGain (voice);
        lanes.unitGains = lanes.unitGains && lanes.readGain[voice] == 1.0f && lanes.writeGain[voice] == 1.0f;
    }
    for (std::size_t j = voices; j < ChorusVoiceLanes::entries; ++j)
    {
        lanes.line[j] = lanes.line[j - voices];
        lanes.mask[j] = lanes.mask[j - voices];
        lanes.baseDelay[j] = lanes.baseDelay[j - voices];
        lanes.depthScale[j] = lanes.depthScale[j - voices];
        lanes.wideDepthScale[j] = lanes.wideDepthScale[j - voices];
        lanes.readGain[j] = lanes.readGain[j - voices];
        lanes.writeGain[j] = lanes.writeGain[j - voices];
    }
    lanes.depth = state.depth;
    lanes.preDelay = preDelaySamples (state);
    lanes.feedback = state.feedback;
    lanes.law = law;
    lanes.lfoValues = state.lfoFloatValues.data();
    lanes.wideLfoValues = state.lfoValues.data();
}

/** The smallest whole part that any voice's delay can take this block: the
    delay at an LFO value of -1, as the lane routines compute it (each step
    of it grows with the value, and no shape leaves -1..1), less one for the
    random shape's low-pass rounding past -1. */
int shortestPossibleDelay (const ChorusState& state)
{
    const auto& lanes = state.voiceLanes;
    int shortest = std::numeric_limits<int>::max();
    for (std::size_t voice = 0; voice < ChorusVoiceLanes::voices; ++voice)
    {
        const float lowest = lanes.law == ChorusDelayLaw::arbeth
                                 ? -lanes.depthScale[voice] * lanes.depth + lanes.baseDelay[voice] + lanes.preDelay
                                 : static_cast<float> (-lanes.wideDepthScale[voice]
                                                       + static_cast<double> (lanes.baseDelay[voice])
                                                       + static_cast<double> (lanes.preDelay));
        shortest = std::min (shortest, static_cast<int> (lowest) - (lanes.law == ChorusDelayLaw::lunthe ? 1 : 0));
    }
    return shortest;
}

/** Types 2 and 3 over n samples: even voices feed and make the left
    channel, odd voices the right. */
void runVoiceLanes (ChorusState& state, float* left, float* right, int n)
{
    constexpr auto voices = ChorusVoiceLanes::voices;
    static_assert (voices == numChorusVoices && voices % 2 == 0);
    const auto& routines = *state.lanes;
    const auto rows = static_cast<std::size_t> (n);
    auto& lanes = state.voiceLanes;
    if (lanes.law == ChorusDelayLaw::arbeth) // sines, whose values are floats
        renderLfos ({ state.lfos.data(), voices }, state.lfoFloatValues.data(), n, routines);
    else
        renderVoiceLfos (state, voices, n);

    for (std::size_t row = 0, j = 0; j < ChorusVoiceLanes::entries; ++row)
        for (std::size_t voice = 0; voice < voices && j < ChorusVoiceLanes::entries; ++voice, ++j)
            lanes.tapBase[j] = static_cast<std::uint32_t> (state.delayLines[voice].writeIndex + row - 2);

    // Where no delay can be short enough to split the piece, the reads take
    // the delays from the LFO values themselves.
    const float* delays = nullptr;
    int shortest = shortestPossibleDelay (state);
    if (shortest <= n)
    {
        shortest = routines.delays (lanes, state.voiceDelays.data(), voices * rows);
        delays = state.voiceDelays.data();
    }

    auto* inputs = state.voiceInputs.data();
    for (std::size_t k = 0; k < rows; ++k)
    {
        const Pair sample { left[k], right[k] };
        for (std::size_t voice = 0; voice < voices; voice += 2)
            std::memcpy (inputs + k * voices + voice, &sample, sizeof sample);
    }
    std::fill_n (inputs + voices * rows, laneSlack, 0.0f);

    // Runs of samples whose reads all lie before the run's writes: each run
    // is read, then written.
    const int runLength = std::max (shortest, 2) - 1;
    auto* reads = state.voiceReads.data();
    auto* fed = state.voiceFed.data();
    for (int start = 0; start < n; start += runLength)
    {
        const auto first = voices * static_cast<std::size_t> (start);
        const auto m = static_cast<std::size_t> (std::min (runLength, n - start));
        if (! routines.readVoices (lanes, delays, inputs, reads, fed, first, first + voices * m, shortest < 2))
            state.linesFinite = false;
        routines.writeVoices (lanes, fed + first, static_cast<std::size_t> (start), m);
        for (auto& line : state.delayLines)
            line.advance (m);
    }

    routines.sumVoices (reads, rows, state.inverseFeedback, left, right);
}
} // namespace

void chorusKernelVelmora (ChorusState& state, juce::AudioBuffer<float>& buffer)
{
    forEachChunk (state, buffer, [] (ChorusState& s, float* left, float* right, int n) {
        renderVoiceLfos (s, 2, n);
        const auto& lfo = s.lfoValues; // lane-ordered: left, right

        auto& xLeft = s.work[0];
        auto& xRight = s.work[1];
        auto& yLeft = s.work[2];
        auto& yRight = s.work[3];
        const float p = preDelaySamples (s);
        const float offsetLeft = p + velmoraLineOffsets[0].delay, offsetRight = p + velmoraLineOffsets[1].delay;
        for (std::size_t k = 0; k < static_cast<std::size_t> (n); ++k)
        {
            xLeft[k] = static_cast<float> (lfo[2 * k]) * s.voiceDepths[0] * s.depth + offsetLeft;
            xRight[k] = s.depth * s.voiceDepths[1] * static_cast<float> (lfo[2 * k + 1]) + offsetRight;
        }

        runVoice<Feed::scaledSum> (s, 0, xLeft.data(), left, yLeft.data(), n);
        runVoice<Feed::scaledSum> (s, 1, xRight.data(), right, yRight.data(), n);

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
        const auto& [voiceA, voiceB] = ostrineLineOffsets;
        for (std::size_t k = 0; k < static_cast<std::size_t> (n); ++k)
        {
            const double* lfo = s.lfoValues.data() + 4 * k; // lane-ordered: delays A and B, gains A and B
            xA[k] = static_cast<float> (lfo[0]) * voiceA.depth * s.depth + p + voiceA.delay;
            xB[k] = s.depth * static_cast<float> (lfo[1]) * voiceB.depth + p + voiceB.delay;
            gainA[k] = static_cast<float> (lfo[2] + 1.0) * 0.5f;
            gainB[k] = static_cast<float> (lfo[3] + 1.0) * 0.5f;
        }

        // Per side: the first voice is fed by the input, the second by the
        // input plus the gated first voice.
        const auto side = [&] (float* channel, std::size_t first, std::size_t second) {
            runVoice<Feed::addedInput> (s, first, xA.data(), channel, y.data(), n);
            for (std::size_t k = 0; k < static_cast<std::size_t> (n); ++k)
                sum[k] = channel[k] + gainA[k] * y[k];
            runVoice<Feed::addedInput> (s, second, xB.data(), sum.data(), y.data(), n);
            for (std::size_t k = 0; k < static_cast<std::size_t> (n); ++k)
                channel[k] = sum[k] + gainB[k] * y[k];
        };
        side (left, 0, 1);
        side (right, 2, 3);
    });
}

void chorusKernelArbeth (ChorusState& state, juce::AudioBuffer<float>& buffer)
{
    setUpVoiceLanes (state, ChorusDelayLaw::arbeth);
    forEachChunk (state, buffer, runVoiceLanes);
}

void chorusKernelLunthe (ChorusState& state, juce::AudioBuffer<float>& buffer)
{
    setUpVoiceLanes (state, ChorusDelayLaw::lunthe);
    forEachChunk (state, buffer, runVoiceLanes);
}
