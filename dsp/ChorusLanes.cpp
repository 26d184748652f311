/*
 * Detects the processor's support once, on the first call, and keeps the answer for every later
 * choice of routines.
 */
#include "dsp/ChorusLanes.h"

ChorusInstructionSet widestChorusInstructionSet() noexcept
{
    // The check covers the operating system's support of the wide registers.
    static const bool avx2 = __builtin_cpu_supports ("avx2") > 0;
    return avx2 ? ChorusInstructionSet::avx2 : ChorusInstructionSet::plain;
}

const ChorusLaneRoutines& chorusLaneRoutines (ChorusInstructionSet set) noexcept
{
    // Both tests matter: plain stays selectable on an AVX2 processor, and AVX2 code never reaches
    // one that would fault on it.
    if (set == ChorusInstructionSet::avx2 && widestChorusInstructionSet() == ChorusInstructionSet::avx2)
        return chorusLaneRoutinesAvx2();
    return chorusLaneRoutinesPlain();
}

const ChorusLaneRoutines& widestChorusLaneRoutines() noexcept
{
    return chorusLaneRoutines (widestChorusInstructionSet());
}
