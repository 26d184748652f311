#pragma once

#include "dsp/ChorusLanes.h"
#include "dsp/ChorusLfo.h"
#include "dsp/CircularDelayLine.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstddef>

constexpr std::size_t numChorusVoices = 10;

/** Longest piece of a block that a chorus routine processes at once. */
constexpr int chorusChunkSize = 128;

/** Where a voice of types 0 and 1 reads its line: the fixed delay around
    which it is modulated and the depth of the modulation, in samples
    counted at 44.1 kHz. */
struct ChorusLineOffset
{
    float delay;
    float depth;
};

/** Type 0: the left voice (line 0) and the right voice (line 1). */
constexpr std::array<ChorusLineOffset, 2> velmoraLineOffsets { { { 227.0f, 88.0f }, { 227.0f, 77.0f } } };

/** Type 1: voice A (lines 0 and 2) and voice B (lines 1 and 3). */
constexpr std::array<ChorusLineOffset, 2> ostrineLineOffsets { { { 132.0f, 88.0f }, { 309.0f, 88.0f } } };

struct ChorusState;

/** The processing routine of one chorus type. */
using ChorusKernel = void (*) (ChorusState&, juce::AudioBuffer<float>&);

/** Everything a band's chorus keeps: settings, the ten voices' delay lines and
    LFOs, and the scratch memory its routines work in. */
struct ChorusState
{
    ChorusState();

    /** Sizes every line for the longest delay its voice can reach at
        sampleRate and clears it. Allocates. */
    void sizeLines();

    /** Zeroes every line and forgets what they held: all the state that
        prepare clears. Real-time safe. */
    void clearLines() noexcept;

    /** Brings the lines the current routine uses to the scale that routine
        expects (see lineScales) through their gains, touching no stored
        sample: a few operations per line, whatever its length. */
    void matchLineScales() noexcept;

    /** What the routines multiply line i's reads by, and its writes, to
        keep its stored samples at the scale they were written with. */
    float readGain (std::size_t i) const noexcept { return static_cast<float> (lineGains[i]); }
    float writeGain (std::size_t i) const noexcept { return static_cast<float> (1.0 / lineGains[i]); }

    double sampleRate = 44100.0;
    std::size_t voiceCount = 10;
    float maxPreDelaySamples = 882.0f; // the pre-delay at "chorus_pre_delay" = 1
    float frequency = 0.5f;
    float feedback = 0.5f;
    float inverseFeedback = 2.0f;
    float depth = 0.0f;
    float preDelay = 0.0f;

    std::array<CircularDelayLine, numChorusVoices> delayLines;
    std::array<ChorusLfo, numChorusVoices> lfos;
    std::array<float, numChorusVoices> baseDelaySamples {};
    std::array<float, numChorusVoices> modDepthSamples {};
    std::array<float, 2> voiceDepths { velmoraLineOffsets[0].depth,
                                       velmoraLineOffsets[1].depth }; // type 0's modulation

    /** The gain each line's content is at relative to the input: the
        feedback for the routines that divide their output by it, 1 for the
        one that does not, 0 for an empty line. A line whose scale differs
        from what the current routine expects is brought to it before use,
        so the output level stays continuous when the feedback or the type
        changes. */
    std::array<float, numChorusVoices> lineScales {};

    /** What line i's stored samples are multiplied by to give its content at
        lineScales[i]: a change of scale multiplies the gain by the ratio of
        the new scale to the old, in place of every stored sample (reads
        multiply by the gain, writes divide by it). The ratios multiply out
        to the ratio of the scale now to the scale the line was cleared at,
        so the gain stays within 1 / 100 .. 100 and never needs to be folded
        into the samples; kept in double precision, so that thousands of
        changes multiply out as exactly as the ratios themselves. */
    std::array<double, numChorusVoices> lineGains {};

    ChorusKernel kernel = nullptr;
    std::size_t type = 0;

    /** Cleared by a routine that wrote a non-finite value into a line. */
    bool linesFinite = true;

    /** The lane routines of the widest instruction set the processor has. */
    const ChorusLaneRoutines* lanes = &widestChorusLaneRoutines();

    // Scratch memory of the routines, sized here so that processing never
    // allocates. Lane-ordered arrays (see ChorusLanes.h) keep room past their
    // end for the lane routines.
    static constexpr std::size_t laneElements = chorusChunkSize * numChorusVoices + laneSlack;
    std::array<double, laneElements> lfoValues {};
    std::array<float, laneElements> lfoFloatValues {}; // the sines of type 2
    ChorusVoiceLanes voiceLanes;
    std::array<float, laneElements> voiceDelays {}, voiceInputs {}, voiceReads {}, voiceFed {};
    std::array<std::array<float, chorusChunkSize>, 6> work {};
    std::array<float, chorusChunkSize> fed {}; // what a voice of types 0 and 1 writes into its line
    std::array<int, chorusChunkSize> tapWhole {};
    std::array<float, chorusChunkSize> tapFraction {};
    std::array<std::array<float, chorusChunkSize>, 4> taps {};
};

/** The chorus delays in seconds of voices 0..9, counted at 44.1 kHz. */
extern const std::array<float, numChorusVoices> chorusBaseDelaySeconds;
