/*
 * Turns a raw parameter value into a type index and loads that type's kernel, voice count and LFO
 * start values into a ChorusState. setUpChorusType copies the frequency already held in the state,
 * so that must be set before the call. The name lookup clamps its own index and touches no state.
 */
#include "dsp/ChorusTypes.h"

#include "dsp/ChorusKernels.h"

#include <array>
#include <cmath>

namespace
{
void setLfo (ChorusLfo& lfo, LfoShape shape, int phaseOffsetDegrees, float phase) noexcept
{
    lfo.shape = shape;
    lfo.phaseOffsetDegrees = phaseOffsetDegrees;
    lfo.phase = phase;
}
} // namespace

std::size_t chorusTypeOf (float value) noexcept
{
    // The finite test comes first because std::clamp lets NaN through and converting NaN to an
    // integer is undefined. 2.9 gives 2 and -1 gives 0; infinity gives 0, not 3.
    const float clamped = std::isfinite (value) ? std::clamp (value, 0.0f, static_cast<float> (numChorusTypes - 1))
                                                : 0.0f;
    return static_cast<std::size_t> (clamped);
}

void setUpChorusType (ChorusState& state, std::size_t type) noexcept
{
    auto& lfos = state.lfos;
    state.type = std::min (type, numChorusTypes - 1);
    switch (state.type)
    {
        case 0:
            state.kernel = chorusKernelVelmora;
            state.voiceCount = 2;
            // LFOs past the second keep the shape, offset and phase an earlier type gave them.
            setLfo (lfos[0], LfoShape::triangle, 0, 0.0f);
            setLfo (lfos[1], LfoShape::triangle, 0, 0.0f);
            break;
        case 1:
            state.kernel = chorusKernelOstrine;
            state.voiceCount = 4;
            setLfo (lfos[0], LfoShape::saw, 0, 0.0f);
            setLfo (lfos[1], LfoShape::saw, 180, ChorusLfo::pi);
            setLfo (lfos[2], LfoShape::triangle, 180, ChorusLfo::pi);
            setLfo (lfos[3], LfoShape::triangle, 0, 0.0f);
            break;
        case 2:
            state.kernel = chorusKernelArbeth;
            state.voiceCount = numChorusVoices;
            for (std::size_t i = 0; i < numChorusVoices; ++i)
                setLfo (lfos[i], LfoShape::sine, static_cast<int> (17 * i), 0.0f);
            break;
        default:
            state.kernel = chorusKernelLunthe;
            state.voiceCount = numChorusVoices;
            for (std::size_t i = 0; i < numChorusVoices; ++i)
                setLfo (lfos[i], LfoShape::random, static_cast<int> (17 * i), 0.0f);
            break;
    }

    for (auto& lfo : lfos)
        lfo.frequency = state.frequency;
}

juce::String getChorusTypeName (int type)
{
    static const std::array<juce::String, numChorusTypes> names { "Velmora", "Ostrine", "Arbeth", "Lunthe" };
    // The clamp runs while the index is still signed: -1 cast first would become a huge index.
    return names[static_cast<std::size_t> (std::clamp (type, 0, static_cast<int> (numChorusTypes) - 1))];
}
