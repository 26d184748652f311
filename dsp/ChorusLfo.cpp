/*
 * Turns phases into modulation values for a set of LFOs, one sample at a time through next or in
 * blocks through renderLfos. A block runs in groups of up to maxLanes LFOs: an LfoGroup copies
 * their state into lanes, renders chunk after chunk and writes the state back when it is
 * destroyed. The periodic shapes follow directly from the phase, while the random shape draws a
 * target at each wrap and filters toward it. Between calls the ChorusLfo objects hold all the
 * state, so next and renderLfos can follow one another.
 */
#include "dsp/ChorusLfo.h"

#include "dsp/FastMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace
{
constexpr double randomCutoffHz = 0.5;
constexpr double randomQ = 0.5;

// The periodic shapes at a phase, from +1 at phase 0.
double triangleAt (float phase) noexcept
{
    // Phase 0 gives 2 x (1 - 0.5) = 1 and pi gives 2 x (0 - 0.5) = -1; towards twoPi the value
    // climbs back to 1, so the wrap makes no jump.
    return static_cast<double> (2.0f * (std::fabs (phase / ChorusLfo::pi - 1.0f) - 0.5f));
}

double sawAt (float phase) noexcept
{
    // Falls from 1 at phase 0 through 0 at pi to nearly -1 just below twoPi, then jumps back to 1
    // at the wrap.
    return static_cast<double> (1.0f - phase / ChorusLfo::pi);
}

/** The offset is the integer taken as radians. */
double sineAt (float phase, int offset) noexcept
{
    return static_cast<double> (fastmath::sin (phase + static_cast<float> (offset)));
}

/** Samples rendered at once: the scratch below lives on the stack. */
constexpr int chunkSamples = 64;
constexpr std::size_t maxLanes = LfoPhaseLanes::maxLanes;

/** The lanes of one group of LFOs: its periodic and its random ones. */
struct LfoGroup
{
    std::span<ChorusLfo> lfos;
    std::array<std::size_t, maxLanes> periodic {}, random {}; // indices into lfos
    std::size_t stride; // values in a row of the output
    std::size_t numPeriodic = 0, numRandom = 0;
    bool oneShape = true; // periodic LFOs of one shape fill the output's rows
    LfoPhaseLanes periodicPhases, randomPhases;
    LfoSmoothingLanes smoothing;

    LfoGroup (std::span<ChorusLfo> members, std::size_t rowLength) : lfos (members), stride (rowLength)
    {
        for (std::size_t v = 0; v < lfos.size(); ++v)
        {
            if (lfos[v].shape == LfoShape::random)
                random[numRandom++] = v;
            else
            {
                periodic[numPeriodic++] = v;
                // periodic[0] is already set by the line above, so the first periodic LFO is
                // compared with itself.
                oneShape = oneShape && lfos[v].shape == lfos[periodic[0]].shape;
            }
        }

        // Periodic LFOs of one shape that fill the rows take it over whole
        // rows (sines of phase + offset); others take theirs lane by lane.
        oneShape = oneShape && numPeriodic == stride;
        // If numPeriodic equals stride, the group is the whole row and has no random member, so
        // periodic[j] is j and lfos[0] stands for all shapes. The test of oneShape comes first, as
        // lfos[0] may otherwise be a random LFO.
        const bool offsets = oneShape && lfos[0].shape == LfoShape::sine;
        periodicPhases.count = numPeriodic;
        for (std::size_t j = 0; j < maxLanes; ++j)
        {
            const bool used = j < numPeriodic;
            periodicPhases.phase[j] = used ? lfos[periodic[j]].phase : 0.0f;
            periodicPhases.step[j] = used ? lfos[periodic[j]].phaseStep() : 0.0f;
            // Only whole rows of sines carry the offset in their lanes, because routines.sine is
            // given nothing but phases. In every other case sineAt adds it, and setting it here
            // too would count it twice.
            periodicPhases.offset[j] = used && offsets ? static_cast<float> (lfos[periodic[j]].phaseOffsetDegrees)
                                                       : 0.0f;
        }

        if (numRandom == 0)
            return;
        randomPhases.count = numRandom;
        smoothing.count = numRandom;
        for (std::size_t j = 0; j < maxLanes; ++j)
        {
            randomPhases.phase[j] = randomPhases.step[j] = randomPhases.offset[j] = 0.0f;
            smoothing.target[j] = smoothing.x1[j] = smoothing.x2[j] = smoothing.y1[j] = smoothing.y2[j] = 0.0;
            smoothing.b0[j] = smoothing.b1[j] = smoothing.b2[j] = smoothing.a1[j] = smoothing.a2[j] = 0.0;
            // The filter divides by a0, as smoothTarget shows, so an idle lane gets 1 to keep its
            // division harmless.
            smoothing.a0[j] = 1.0;
        }
        for (std::size_t j = 0; j < numRandom; ++j)
        {
            const auto& lfo = lfos[random[j]];
            randomPhases.phase[j] = lfo.phase;
            randomPhases.step[j] = lfo.phaseStep();
            smoothing.target[j] = lfo.target;
            smoothing.x1[j] = lfo.x1;
            smoothing.x2[j] = lfo.x2;
            smoothing.y1[j] = lfo.y1;
            smoothing.y2[j] = lfo.y2;
            smoothing.b0[j] = lfo.b0;
            smoothing.b1[j] = lfo.b1;
            smoothing.b2[j] = lfo.b2;
            smoothing.a0[j] = lfo.a0;
            smoothing.a1[j] = lfo.a1;
            smoothing.a2[j] = lfo.a2;
        }
    }

    // Hands the advanced state back to the LFOs. The target is not among it, because renderRandom
    // has wrapPhase draw each new one in the LFO itself and copies it into the lane from there.
    ~LfoGroup()
    {
        for (std::size_t j = 0; j < numPeriodic; ++j)
            lfos[periodic[j]].phase = periodicPhases.phase[j];
        for (std::size_t j = 0; j < numRandom; ++j)
        {
            auto& lfo = lfos[random[j]];
            lfo.phase = randomPhases.phase[j];
            lfo.x1 = smoothing.x1[j];
            lfo.x2 = smoothing.x2[j];
            lfo.y1 = smoothing.y1[j];
            lfo.y2 = smoothing.y2[j];
        }
    }

    // A copy would write its own lanes back when destroyed and could overwrite newer state.
    LfoGroup (const LfoGroup&) = delete;
    LfoGroup& operator= (const LfoGroup&) = delete;

    /** n samples into rows of `stride` values, the group's first LFO in
        column 0. */
    template <typename Value>
    void render (Value* rows, int n, const ChorusLaneRoutines& routines) noexcept
    {
        const auto samples = static_cast<std::size_t> (n);
        if (numPeriodic > 0)
        {
            // Holds one chunk for a full group, so n must not exceed chunkSamples; renderLfosInto
            // cuts its calls to that.
            std::array<float, chunkSamples * maxLanes + laneSlack> phases;
            routines.stepPhases (periodicPhases, phases.data(), n);
            const auto count = samples * numPeriodic;
            if (oneShape && lfos[0].shape == LfoShape::sine)
            {
                if constexpr (std::is_same_v<Value, float>)
                    routines.sine (phases.data(), rows, count);
                else
                {
                    // The sine routine writes floats, so for doubles it works in place over the
                    // phases and the results are widened afterwards.
                    routines.sine (phases.data(), phases.data(), count);
                    for (std::size_t e = 0; e < count; ++e)
                        rows[e] = static_cast<Value> (phases[e]);
                }
            }
            else if (oneShape)
                shape (lfos[0], phases.data(), 1, rows, 1, count);
            else
                for (std::size_t j = 0; j < numPeriodic; ++j)
                    shape (lfos[periodic[j]], phases.data() + j, numPeriodic, rows + periodic[j], stride, samples);
        }

        if (numRandom == 0)
            return;
        if constexpr (std::is_same_v<Value, double>)
        {
            // With random LFOs only, the rows of renderRandom have the same layout as the output
            // and need no spreading.
            if (stride == numRandom)
            {
                renderRandom (rows, n, routines);
                return;
            }
        }

        // Random LFOs among others, or into floats: a few rows at a time,
        // then spread into their columns.
        constexpr int piece = 16;
        std::array<double, piece * maxLanes> values;
        for (int start = 0; start < n; start += piece)
        {
            const int m = std::min (piece, n - start);
            renderRandom (values.data(), m, routines);
            Value* out = rows + static_cast<std::size_t> (start) * stride;
            // With a stride of 10 and two random LFOs, of which the second (j = 1) is LFO 3, its
            // value at k = 2 moves from values[5] to out[23].
            for (std::size_t j = 0; j < numRandom; ++j)
                for (std::size_t k = 0; k < static_cast<std::size_t> (m); ++k)
                    out[k * stride + random[j]] = static_cast<Value> (values[k * numRandom + j]);
        }
    }

    /** n values of a periodic LFO's shape at every step-th of phases, into
        every outStride-th value of out. */
    template <typename Value>
    static void shape (const ChorusLfo& lfo, const float* phases, std::size_t step, Value* out, std::size_t outStride,
                       std::size_t n) noexcept
    {
        switch (lfo.shape)
        {
            case LfoShape::triangle:
                for (std::size_t k = 0; k < n; ++k)
                    out[k * outStride] = static_cast<Value> (triangleAt (phases[k * step]));
                break;
            case LfoShape::saw:
                for (std::size_t k = 0; k < n; ++k)
                    out[k * outStride] = static_cast<Value> (sawAt (phases[k * step]));
                break;
            case LfoShape::sine:
                for (std::size_t k = 0; k < n; ++k)
                    out[k * outStride] = static_cast<Value> (sineAt (phases[k * step], lfo.phaseOffsetDegrees));
                break;
            // render sends random LFOs to renderRandom and never here.
            case LfoShape::random:
                break;
        }
    }

    /** The random lanes into rows of numRandom values. The phases advance
        until one wraps; that sample's value already glides toward the new
        target. */
    void renderRandom (double* rows, int n, const ChorusLaneRoutines& routines) noexcept
    {
        // advanced counts the samples whose phase step is done, smoothed those whose value is
        // written. If a phase wraps on the fifth step, advanced is 5: four values are written with
        // the old targets, smoothed becomes 4, and the fifth is written later with the new target.
        int advanced = 0, smoothed = 0;
        while (advanced < n)
        {
            // No phases are stored, as only the wraps matter to this shape.
            advanced += routines.stepPhases (randomPhases, nullptr, n - advanced);
            bool wrapped = false;
            for (std::size_t j = 0; j < numRandom; ++j)
                wrapped = wrapped || randomPhases.phase[j] >= ChorusLfo::twoPi;
            if (! wrapped)
                break;

            routines.smoothTargets (smoothing, rows + static_cast<std::size_t> (smoothed) * numRandom,
                                    advanced - 1 - smoothed);
            smoothed = advanced - 1;
            for (std::size_t j = 0; j < numRandom; ++j)
            {
                if (randomPhases.phase[j] < ChorusLfo::twoPi)
                    continue;
                auto& lfo = lfos[random[j]];
                // The lane has the current phase and the LFO has the random generator, so the
                // phase goes into the LFO for the wrap and comes back reduced.
                lfo.phase = randomPhases.phase[j];
                lfo.wrapPhase();
                randomPhases.phase[j] = lfo.phase;
                smoothing.target[j] = lfo.target;
            }
        }
        routines.smoothTargets (smoothing, rows + static_cast<std::size_t> (smoothed) * numRandom, n - smoothed);
    }
};
} // namespace

ChorusLfo::ChorusLfo (int voice) : ChorusLfo (voice, std::random_device {}()) {}

// The starting phase is below twoPi for voices 0 to 21 (17 x 21 = 357 degrees).
ChorusLfo::ChorusLfo (int voice, std::uint32_t seed)
    : phase (static_cast<float> (17.0 * voice / 360.0 * 2.0 * std::numbers::pi)),
      phaseOffsetDegrees (17 * voice),
      generator (seed)
{
    const auto u0 = distribution (generator);
    target = u0;
    // The sign of the first target decides the next one: after 0.4 comes a negative target, then a
    // positive one, and so on.
    negateNext = u0 >= 0.0;

    // Second-order low-pass (audio-EQ cookbook), designed once for sampleRate.
    const double w0 = 2.0 * std::numbers::pi * randomCutoffHz / sampleRate;
    const double cosW0 = std::cos (w0);
    // At Q 0.5 the filter is critically damped and glides to a target without overshoot. That
    // keeps the random values within -1..1, which ChorusState::sizeLines counts on for the length
    // of the lines.
    const double alpha = std::sin (w0) / (2.0 * randomQ);
    // The b coefficients and the a coefficients both add up to 2 - 2 cosW0, so the gain for a
    // constant input is 1 and the output settles on the target itself.
    b0 = (1.0 - cosW0) / 2.0;
    b1 = 1.0 - cosW0;
    b2 = (1.0 - cosW0) / 2.0;
    a0 = 1.0 + alpha;
    a1 = -2.0 * cosW0;
    a2 = 1.0 - alpha;
}

float ChorusLfo::phaseStep() const noexcept
{
    // At 0.1 Hz and 44100 samples per second a cycle takes 441000 steps.
    return frequency * twoPi / static_cast<float> (sampleRate);
}

// A periodic value is taken before the phase advances, so the first one belongs to the starting
// phase. The random shape is filtered after the wrap, so a new target already acts on the sample
// that wrapped; renderRandom keeps the same order.
double ChorusLfo::next() noexcept
{
    const bool periodic = shape != LfoShape::random;
    const double value = periodic ? periodicValue (phase) : 0.0;
    phase += phaseStep();
    wrapPhase();
    return periodic ? value : smoothTarget();
}

void ChorusLfo::render (double* out, int numSamples) noexcept
{
    renderLfos ({ this, 1 }, out, numSamples);
}

double ChorusLfo::periodicValue (float at) const noexcept
{
    switch (shape)
    {
        case LfoShape::triangle:
            return triangleAt (at);
        case LfoShape::saw:
            return sawAt (at);
        case LfoShape::sine:
            return sineAt (at, phaseOffsetDegrees);
        case LfoShape::random:
            break;
    }
    // The random shape has no value that follows from a phase; it comes from smoothTarget.
    return 0.0;
}

void ChorusLfo::wrapPhase() noexcept
{
    // A loop, because a step longer than a cycle passes twoPi more than once. A phase of exactly
    // twoPi becomes 0, and each pass draws a target, of which the last one stays.
    while (phase >= twoPi)
    {
        phase -= twoPi;
        if (shape == LfoShape::random)
            drawTarget();
    }
}

void ChorusLfo::drawTarget() noexcept
{
    // Alternating in sign, with a random magnitude.
    const auto u = std::fabs (distribution (generator));
    target = negateNext ? -u : u;
    negateNext = ! negateNext;
}

double ChorusLfo::smoothTarget() noexcept
{
    const double y = (b0 * target + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
    // The older values move along before the newer ones replace them; in the other order x2 and y2
    // would receive the current sample.
    x2 = x1;
    x1 = target;
    y2 = y1;
    y1 = y;
    return y;
}

namespace
{
template <typename Value>
void renderLfosInto (std::span<ChorusLfo> lfos, Value* values, int numSamples,
                     const ChorusLaneRoutines& routines) noexcept
{
    // The LFOs' serial steps side by side in lanes, in groups of up to
    // maxLanes: the phases of the periodic shapes and the whole random shape;
    // then the periodic shapes over the rows.
    const auto stride = lfos.size();
    // The stride is the full number of LFOs while the group starts at column first, so later
    // groups fill the columns that earlier ones left. An empty span renders nothing.
    for (std::size_t first = 0; first < lfos.size(); first += maxLanes)
    {
        LfoGroup group (lfos.subspan (first, std::min (maxLanes, lfos.size() - first)), stride);
        // One group lives through all chunks, so its state is loaded and written back once; 200
        // samples run as 64, 64, 64 and 8.
        for (int start = 0; start < numSamples; start += chunkSamples)
            group.render (values + static_cast<std::size_t> (start) * stride + first,
                          std::min (chunkSamples, numSamples - start), routines);
    }
}
} // namespace

void renderLfos (std::span<ChorusLfo> lfos, double* values, int numSamples, const ChorusLaneRoutines& routines) noexcept
{
    renderLfosInto (lfos, values, numSamples, routines);
}

void renderLfos (std::span<ChorusLfo> lfos, float* values, int numSamples, const ChorusLaneRoutines& routines) noexcept
{
    renderLfosInto (lfos, values, numSamples, routines);
}
