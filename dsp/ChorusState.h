#pragma once

#include "dsp/ChorusLfo.h"
#include "dsp/CircularDelayLine.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstddef>

constexpr std::size_t numChorusVoices = 10;

/** Longest block that a chorus routine processes in one piece; longer blocks
    are walked in pieces of this length. */
constexpr int chorusChunkSize = 256;

struct ChorusState;

/** The processing routine of one chorus type. */
using ChorusKernel = void (*) (ChorusState&, juce::AudioBuffer<float>&);

/** Everything a band's chorus keeps: settings, the ten voices' delay lines and
    LFOs, and the scratch memory its routines work in. */
struct ChorusState
{
    explicit ChorusState (int band);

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
    std::array<float, numChorusVoices> voiceOutputs {};
    std::array<float, numChorusVoices> baseDelaySamples {};
    std::array<float, numChorusVoices> modDepthSamples {};
    std::array<float, 2> voiceDepths { 88.0f, 77.0f };

    /** The scale each line's content was written at relative to the routine
        that reads it: the feedback for the routines that divide by it, 1 for
        the one that does not. A line is rescaled before a routine with
        another scale uses it, so the output level stays continuous when the
        feedback or the type changes. */
    std::array<float, numChorusVoices> lineScales {};

    ChorusKernel kernel = nullptr;
    std::size_t type = 0;

    // Scratch memory of the routines, sized here so that processing never allocates.
    std::array<std::array<double, chorusChunkSize>, numChorusVoices> lfoValues {};
    std::array<std::array<float, chorusChunkSize>, 4> work {};
};

/** The chorus delays in seconds of voices 0..9, counted at 44.1 kHz. */
extern const std::array<float, numChorusVoices> chorusBaseDelaySeconds;
