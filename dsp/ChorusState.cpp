/*
 * Builds a chorus's voices and looks after their delay lines. Lines are sized for the longest
 * delay of any type, so a change of type needs no new memory. Changes of feedback or type alter
 * only a gain per line, and both sizing and clearing put scales and gains back to their starting
 * values.
 */
#include "dsp/ChorusState.h"

#include "dsp/ChorusKernels.h"

#include <utility>

const std::array<float, numChorusVoices> chorusBaseDelaySeconds { 0.030f, 0.025f, 0.022f, 0.018f,  0.015f,
                                                                  0.012f, 0.010f, 0.007f, 0.0065f, 0.006f };

namespace
{
// Delays, depths and LFO rates are counted at this rate whatever the host's rate.
constexpr float countingRate = 44100.0f;

template <std::size_t... voice>
std::array<ChorusLfo, numChorusVoices> makeLfos (std::index_sequence<voice...>)
{
    // ChorusLfo has no default constructor, so the array is built from one expression per voice,
    // each with its own index.
    return { ChorusLfo (static_cast<int> (voice))... };
}
} // namespace

ChorusState::ChorusState() : lfos (makeLfos (std::make_index_sequence<numChorusVoices>())), kernel (chorusKernelVelmora)
{
    for (std::size_t i = 0; i < numChorusVoices; ++i)
    {
        baseDelaySamples[i] = chorusBaseDelaySeconds[i] * countingRate;
        modDepthSamples[i] = 0.01f * countingRate;
    }
    sizeLines();
}

void ChorusState::sizeLines()
{
    for (std::size_t i = 0; i < numChorusVoices; ++i)
    {
        // The longest delay any type can ask of voice i (the random shape
        // stays within -1..1), plus the pre-delay at its maximum.
        float longest = std::max (baseDelaySamples[i] + modDepthSamples[i] / 3.0f,
                                  baseDelaySamples[i] + modDepthSamples[i]);
        const auto reach = [] (const ChorusLineOffset& offset) { return offset.delay + offset.depth; };
        if (i < velmoraLineOffsets.size())
            longest = std::max (longest, reach (velmoraLineOffsets[i]));
        if (i < 2 * ostrineLineOffsets.size())
            longest = std::max (longest, reach (ostrineLineOffsets[i % ostrineLineOffsets.size()]));
        // Voice 0 at 44.1 kHz: 1323 + 441 samples, 882 of pre-delay and 1 more make 2647.
        delayLines[i].resize (static_cast<double> (longest + maxPreDelaySamples) + 1.0);
    }
    lineScales.fill (0.0f);
    lineGains.fill (1.0);
}

void ChorusState::clearLines() noexcept
{
    for (auto& line : delayLines)
        line.clear();
    lineScales.fill (0.0f);
    lineGains.fill (1.0);
    linesFinite = true;
}

void ChorusState::matchLineScales() noexcept
{
    const float expected = type == 1 ? 1.0f : feedback;
    for (std::size_t i = 0; i < std::min (voiceCount, numChorusVoices); ++i)
    {
        if (lineScales[i] == expected)
            continue;
        // An empty line has scale 0 and simply takes the new scale, which also avoids dividing by
        // 0. For a filled one, feedback going from 0.5 to 0.25 halves the gain.
        if (lineScales[i] != 0.0f)
            lineGains[i] *= static_cast<double> (expected / lineScales[i]);
        lineScales[i] = expected;
    }
}
