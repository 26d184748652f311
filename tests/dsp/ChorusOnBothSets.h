#pragma once

#include "dsp/ChorusProcessor.h"

/** A chorus on the plain lane routines and its copy, with the same random
    modulation, on the AVX2 ones, set up at a feedback of 0.9, full depth and
    2 Hz. */
struct ChorusOnBothSets
{
    ChorusOnBothSets (int type, float preDelay, double sampleRate);

    /** New settings in both, as the host's automation gives them. */
    void set (float feedback, float depth, float preDelay, float frequency);

    void setType (int type);

    ChorusProcessor plain, wide;
};
