#pragma once

#include <cstddef>
#include <cstdint>

// The chorus's lane-parallel loops: values of several LFOs or voices side by
// side in SIMD lanes. They are compiled once for plain x86-64 (SSE2) and once
// for AVX2, from the same source, and give bit-identical results; a chorus
// picks the widest set the processor supports when it is built.
//
// Lane-ordered arrays: with `count` LFOs or voices, element count x k + v
// holds lane v at sample k.

/** The most floats a lane routine works on at once: the room past the end
    of its arrays that it may read and write. */
constexpr std::size_t laneSlack = 32;

/** The LFOs' pi, in single precision; their phases run from 0 to 2 pi. */
constexpr float lfoPi = 3.14159265f;

/** Phases of up to maxLanes periodic or random LFOs. The routines work on
    whole vectors: the lanes from count on hold zeros. */
struct LfoPhaseLanes
{
    static constexpr std::size_t maxLanes = 16;

    std::size_t count;
    float phase[maxLanes];
    float step[maxLanes];
    float offset[maxLanes]; // added to the phase of each output value
};

/** The random shape's low-pass of up to LfoPhaseLanes::maxLanes LFOs. The
    lanes from count on hold zeros and an a0 of 1. */
struct LfoSmoothingLanes
{
    static constexpr std::size_t maxLanes = LfoPhaseLanes::maxLanes;

    std::size_t count;
    double target[maxLanes];
    double x1[maxLanes], x2[maxLanes], y1[maxLanes], y2[maxLanes];
    double b0[maxLanes], b1[maxLanes], b2[maxLanes];
    double a0[maxLanes], a1[maxLanes], a2[maxLanes];
};

/** How a voice's delay follows its LFO value v: "Arbeth" takes
    v x depthScale x depth + baseDelay + preDelay in single precision,
    "Lunthe" wideDepthScale x v + baseDelay + preDelay in double. */
enum class ChorusDelayLaw
{
    arbeth,
    lunthe
};

/** The ten voices of the chorus types whose voices are alike, over one piece
    of a block (rows are samples counted from the piece's start). Per-voice
    constants are laid out in a pattern of four rows of the ten voices, so
    that entry j serves voice j % 10 at row j / 10 of every four-row group;
    the pattern runs on for another sixteen entries, so that up to sixteen
    lanes starting anywhere in the first 40 find their constants side by
    side. */
struct ChorusVoiceLanes
{
    static constexpr std::size_t voices = 10;
    static constexpr std::size_t period = 4 * voices;
    static constexpr std::size_t entries = period + 16; // for vectors of up to 16 floats

    float* line[entries] {}; // each voice's line data
    std::uint32_t mask[entries] {}; // its line size - 1
    std::uint32_t tapBase[entries] {}; // its write index at row 0, plus the row in the group, minus 2
    float baseDelay[entries] {}; // samples
    float depthScale[entries] {}; // how the LFO value scales into samples, by the "Arbeth" law
    double wideDepthScale[entries] {}; // the same by the "Lunthe" law
    float readGain[entries] {}; // what its line's reads are multiplied by (see ChorusState::lineGains)
    float writeGain[entries] {}; // what its line's writes are multiplied by
    bool unitGains = false; // every read and write gain is 1: the routines leave them out
    float depth = 0.0f;
    float preDelay = 0.0f; // samples
    float feedback = 0.0f;
    ChorusDelayLaw law = ChorusDelayLaw::arbeth;

    // The voices' LFO values over the piece, lane-ordered: floats for the
    // "Arbeth" law (its sines are floats), doubles for the "Lunthe" law.
    const float* lfoValues = nullptr;
    const double* wideLfoValues = nullptr;
};

/** One set of the lane routines. */
struct ChorusLaneRoutines
{
    /** Periodic shapes: writes phase + offset of each lane for numSamples
        samples into values (count floats a sample, and room for laneSlack
        more), advancing each phase by its step and wrapping it into
        0..2 pi; returns numSamples. Random shape (values null): advances the
        phases only and stops after the first sample at which a phase reaches
        2 pi, leaving it unwrapped; returns the samples advanced. */
    int (*stepPhases) (LfoPhaseLanes& lanes, float* values, int numSamples);

    /** values[e] = fastmath::sin (phases[e]) for count elements (values may
        be phases); phases has room for laneSlack more. */
    void (*sine) (const float* phases, float* values, std::size_t count);

    /** numSamples steps of each lane's low-pass toward its target, as
        ChorusLfo::smoothTarget, into values (count doubles a sample). */
    void (*smoothTargets) (LfoSmoothingLanes& lanes, double* values, int numSamples);

    /** The delay of each of count voice elements from its LFO value by the
        lanes' law into delays; returns the smallest whole part (truncated)
        among them. The LFO values and delays have room for laneSlack more. */
    int (*delays) (const ChorusVoiceLanes& lanes, float* delays, std::size_t count);

    /** Elements first .. end - 1 (a run of whole rows, where no read reaches
        a sample written in the run): each voice's four-point read at its
        delay (from delays, or where that is null, from the LFO values as
        the delays routine takes them) times its read gain into reads, and
        what it feeds back into its line, tanh ((read + input) x feedback),
        into fed. Returns false if a value fed is infinite or NaN.
        shortDelays allows delays below 2 samples. The routine works on
        whole vectors: the arrays have room for laneSlack more, where the
        inputs are finite, and the elements it computes past `end` count in
        the answer. */
    bool (*readVoices) (const ChorusVoiceLanes& lanes, const float* delays, const float* inputs, float* reads,
                        float* fed, std::size_t first, std::size_t end, bool shortDelays);

    /** For each of the rows of ten voice reads (with room for laneSlack
        more): left = (sum of 0.5 x the even voices, from voice 0 on) x
        gain, right the same of the odd voices. */
    void (*sumVoices) (const float* reads, std::size_t rows, float gain, float* left, float* right);

    /** Stores rows of ten values fed to the voices (element 10 k + v for
        voice v), each times its voice's write gain, into the lines, from
        each line's write position at row firstRow of the piece on. The
        lines' write positions and guard copies are the caller's to
        advance. */
    void (*writeVoices) (const ChorusVoiceLanes& lanes, const float* fed, std::size_t firstRow, std::size_t rows);
};

enum class ChorusInstructionSet
{
    plain, // x86-64's baseline, SSE2
    avx2
};

/** The widest set this processor and its operating system support. */
ChorusInstructionSet widestChorusInstructionSet() noexcept;

/** The routines of set, or the plain ones where the processor lacks it. */
const ChorusLaneRoutines& chorusLaneRoutines (ChorusInstructionSet set) noexcept;

/** The routines of the widest set. */
const ChorusLaneRoutines& widestChorusLaneRoutines() noexcept;

// Each set's routines, from its own translation unit.
const ChorusLaneRoutines& chorusLaneRoutinesPlain() noexcept;
const ChorusLaneRoutines& chorusLaneRoutinesAvx2() noexcept;
