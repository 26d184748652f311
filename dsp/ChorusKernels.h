#pragma once

#include "dsp/ChorusState.h"

// The processing routines of the four chorus types. Each works in place on
// channels 0 and 1 of a buffer with at least two channels.

/** Type 0: one modulated voice per side with feedback; wet output. */
void chorusKernelVelmora (ChorusState& state, juce::AudioBuffer<float>& buffer);

/** Type 1: two gated voices in series per side; dry plus voices. */
void chorusKernelOstrine (ChorusState& state, juce::AudioBuffer<float>& buffer);

/** Type 2: five sine-modulated voices per side; wet output. */
void chorusKernelArbeth (ChorusState& state, juce::AudioBuffer<float>& buffer);

/** Type 3: as type 2 with smoothed random modulation at full depth. */
void chorusKernelLunthe (ChorusState& state, juce::AudioBuffer<float>& buffer);
