#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>

/** Runs the inner stage of a switch wrapper. A stage that its wrapper
    skipped (switched off, muted, soloed away, beyond the band count) still
    holds what it had when it stopped; the first block it runs again clears
    it first, as a reset does, so it never replays that old audio. A stage's
    reset neither allocates nor locks, so this stays real-time safe. */
template <typename Stage>
void processResumed (Stage& stage, bool& skippedSinceLastRun, juce::AudioBuffer<float>& buffer)
{
    if (std::exchange (skippedSinceLastRun, false))
        stage.reset();

    stage.process (buffer);
}
