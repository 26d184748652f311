#pragma once

#include "dsp/ChorusLanes.h"

#include <cstdint>
#include <random>
#include <span>

/** The four modulation shapes of a chorus voice. */
enum class LfoShape
{
    triangle,
    saw,
    sine,
    random
};

/** One chorus voice's low-frequency oscillator. The values run in about -1..1;
    the phase advances by frequency x 2 pi / sampleRate per sample. The chorus
    sets frequency, phase, phaseOffsetDegrees and shape directly. */
struct ChorusLfo
{
    /** LFO of voice i: phase and offset 17 x i degrees, triangle, 0.1 Hz,
        the random source seeded from the platform's random device. */
    explicit ChorusLfo (int voice);

    /** As above with a given seed, for reproducible random modulation. */
    ChorusLfo (int voice, std::uint32_t seed);

    /** The value for the current sample; advances one sample. */
    double next() noexcept;

    /** The values of the next numSamples samples, as numSamples calls of next(). */
    void render (double* out, int numSamples) noexcept;

    double sampleRate = 44100.0;
    float frequency = 0.1f;
    float phase = 0.0f; // radians, 0 <= phase < twoPi
    int phaseOffsetDegrees = 0; // the sine shape adds it to the phase as radians
    static constexpr float pi = lfoPi;
    static constexpr float twoPi = 2.0f * pi;
    LfoShape shape = LfoShape::triangle;

    // The random shape: a target level drawn once per cycle, alternating in
    // sign, smoothed by a 0.5 Hz, Q 0.5 low-pass.
    std::mt19937 generator;
    std::uniform_real_distribution<double> distribution { -1.0, 1.0 };
    double target = 0.0;
    bool negateNext = false;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    // The steps of the shapes, for renderLfos.

    /** The value of a periodic shape at a phase. */
    double periodicValue (float at) const noexcept;

    /** Brings a phase that reached twoPi back into range, drawing a new
        random target at each wrap for the random shape. */
    void wrapPhase() noexcept;

    /** One step of the random shape's low-pass toward the target. */
    double smoothTarget() noexcept;

    /** The phase advance per sample. */
    float phaseStep() const noexcept;

private:
    void drawTarget() noexcept;
};

/** The next numSamples values of the LFOs, lane-ordered (values[k x
    lfos.size() + v] is LFO v's value at sample k), as numSamples calls of
    next() on each, through the given lane routines. */
void renderLfos (std::span<ChorusLfo> lfos, double* values, int numSamples,
                 const ChorusLaneRoutines& routines = widestChorusLaneRoutines()) noexcept;

/** As above into floats: exact for the periodic shapes, whose values are
    floats; the random shape's are rounded. */
void renderLfos (std::span<ChorusLfo> lfos, float* values, int numSamples,
                 const ChorusLaneRoutines& routines = widestChorusLaneRoutines()) noexcept;
