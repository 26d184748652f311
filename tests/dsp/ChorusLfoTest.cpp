/*
 * Checks the chorus LFO by stepping it directly, with no chorus around it. makeLfo fixes a shape,
 * phase, frequency and offset, and the cycle counters watch the phase field fall back at a wrap.
 * The tests compare values with closed forms, periods with 44100 / frequency, and the three ways
 * of stepping (next, render and renderLfos) with one another, bit for bit. Those comparisons rest
 * on copying an LFO before its first step, since stepping changes its state.
 */
#include "dsp/ChorusLfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float pi = 3.14159265f;

ChorusLfo makeLfo (LfoShape shape, float phase, float frequency, int offset = 0)
{
    // The fields are written after construction, so they replace whatever the constructor chose;
    // the fixed second argument keeps the random shape repeatable from run to run.
    ChorusLfo lfo (0, 1234u);
    lfo.shape = shape;
    lfo.phase = phase;
    lfo.frequency = frequency;
    lfo.phaseOffsetDegrees = offset;
    return lfo;
}

/** Calls until the phase wraps; returns the number of calls. */
int callsToWrap (ChorusLfo& lfo)
{
    float previous = lfo.phase;
    for (int calls = 1; calls < 10'000'000; ++calls)
    {
        lfo.next();
        // The phase grows from call to call, so a value below the previous one means that this
        // call wrapped it. The LFO is left just past the wrap, ready for a count of the next
        // cycle.
        if (lfo.phase < previous)
            return calls;
        previous = lfo.phase;
    }
    // Reached when the phase never falls, as at frequency 0; -1 is far from every expected period,
    // so the comparison fails instead of the loop running for ever.
    return -1;
}

/** The calls of one whole cycle, from a wrap to the next. */
int callsPerCycle (ChorusLfo lfo)
{
    // The first count is thrown away: it covers only the rest of the cycle from the starting
    // phase. The LFO is taken by value, so the caller's own keeps its place.
    callsToWrap (lfo);
    return callsToWrap (lfo);
}
} // namespace

// The triangle is 1 - 2 x phase / pi up to pi, so pi / 4 gives 0.5; the saw is 1 - phase / pi, so
// 1.5 pi gives -0.5. At 1 Hz a step is about 1.4e-4 radians, so a sine read after the step would
// miss 0 by far more than the tolerance of 2e-6.
TEST (ChorusLfo, ShapesTakeTheirValueFromThePhaseBeforeTheStep)
{
    const struct
    {
        LfoShape shape;
        float phase;
        int offset;
        double expected;
    } cases[] = {
        { LfoShape::triangle, 0.0f, 0, 1.0 },
        { LfoShape::triangle, pi, 0, -1.0 },
        { LfoShape::triangle, pi / 2, 0, 0.0 },
        { LfoShape::triangle, 1.5f * pi, 0, 0.0 },
        { LfoShape::triangle, pi / 4, 0, 0.5 },
        { LfoShape::saw, 0.0f, 0, 1.0 },
        { LfoShape::saw, pi, 0, 0.0 },
        { LfoShape::saw, 1.5f * pi, 0, -0.5 },
        { LfoShape::sine, 0.0f, 0, 0.0 },
        { LfoShape::sine, pi / 2, 0, 1.0 },
        // The offset is the integer itself as radians: 17 x 3 = 51 radians.
        { LfoShape::sine, 0.0f, 51, std::sin (51.0) },
        { LfoShape::sine, 1.0f, 153, std::sin (154.0) },
    };
    for (const auto& c : cases)
    {
        auto lfo = makeLfo (c.shape, c.phase, 1.0f, c.offset);
        EXPECT_NEAR (lfo.next(), c.expected, 2e-6) << static_cast<int> (c.shape) << " at " << c.phase;
    }
}

TEST (ChorusLfo, PeriodsFollowTheFrequencyAt44100Hz)
{
    // step = frequency x 2 pi / 44100, accumulated in single precision, which
    // shortens a slow cycle by up to a few hundredths of a percent.
    const struct
    {
        float frequency;
        int calls;
    } cases[] = { { 2.0f, 22050 }, { 1.0f, 44100 }, { 0.5f, 88200 }, { 0.25f, 176400 } };
    // The random shape belongs here too, as its phase wraps at the same rate. The tolerance is 0.1
    // %: 22 calls of 22050 at 2 Hz, 176 of 176400 at 0.25 Hz.
    for (const auto shape : { LfoShape::triangle, LfoShape::saw, LfoShape::sine, LfoShape::random })
        for (const auto& c : cases)
            EXPECT_NEAR (callsPerCycle (makeLfo (shape, 0.0f, c.frequency)), c.calls, c.calls * 1e-3)
                << static_cast<int> (shape) << " " << c.frequency;
}

TEST (ChorusLfo, ATriangleCycleRisesAndFallsThroughItsRange)
{
    auto lfo = makeLfo (LfoShape::triangle, 0.0f, 2.0f);
    // 22050 samples are one cycle at 2 Hz: from 1 at phase 0 down to -1 at sample 11025 and up
    // again.
    std::vector<double> cycle (22050);
    lfo.render (cycle.data(), static_cast<int> (cycle.size()));
    EXPECT_NEAR (*std::min_element (cycle.begin(), cycle.end()), -1.0, 1e-3);
    EXPECT_NEAR (*std::max_element (cycle.begin(), cycle.end()), 1.0, 1e-6);
    EXPECT_NEAR (cycle[5512], 0.0, 1e-3); // a quarter
    EXPECT_NEAR (cycle[11025], -1.0, 1e-3); // a half
}

TEST (ChorusLfo, FrequencyZeroHoldsTheValue)
{
    for (const auto shape : { LfoShape::triangle, LfoShape::saw, LfoShape::sine })
    {
        auto lfo = makeLfo (shape, 1.0f, 0.0f, 34);
        const double first = lfo.next();
        for (int n = 0; n < 1000; ++n)
            ASSERT_EQ (lfo.next(), first);
    }
}

TEST (ChorusLfo, BlockRenderingEqualsSampleBySampleCalls)
{
    for (const auto shape : { LfoShape::triangle, LfoShape::saw, LfoShape::sine, LfoShape::random })
    {
        auto single = makeLfo (shape, 0.3f, 1.7f, 119);
        // Copied before either has stepped, so both start from the same phase and the same random
        // state.
        auto block = single;
        std::vector<double> rendered (100'000);
        // 77 does not divide 100,000: after 1298 full blocks the last one has 54 samples, which
        // the min cuts to fit. Phase and glide have to carry over from one render call to the
        // next.
        for (std::size_t start = 0; start < rendered.size(); start += 77)
            block.render (rendered.data() + start,
                          static_cast<int> (std::min<std::size_t> (77, rendered.size() - start)));
        for (std::size_t n = 0; n < rendered.size(); ++n)
            ASSERT_EQ (single.next(), rendered[n]) << static_cast<int> (shape) << " at " << n;
    }
}

TEST (ChorusLfo, RenderingSeveralTogetherEqualsOneByOne)
{
    // Lane-ordered values of groups with one shape or several (the first
    // sixteen LFOs render as one group, the rest as another), at rates up to
    // 30 Hz so that the random shape draws often, in blocks of odd sizes,
    // through the lane routines of every instruction set.
    const std::vector<std::vector<LfoShape>> groups {
        { LfoShape::sine, LfoShape::random, LfoShape::triangle, LfoShape::random, LfoShape::saw },
        std::vector<LfoShape> (10, LfoShape::sine),
        std::vector<LfoShape> (10, LfoShape::random),
        { LfoShape::saw, LfoShape::saw, LfoShape::triangle, LfoShape::triangle },
        { 17, LfoShape::random },
    };
    constexpr int samples = 30'000;
    const int blockSizes[] = { 1, 31, 32, 33, 77, 500, 7 };
    for (const auto set : { ChorusInstructionSet::plain, ChorusInstructionSet::avx2 })
    {
        for (const auto& shapes : groups)
        {
            std::vector<ChorusLfo> together;
            // Each voice gets its own phase, rate and offset, so that values landing in the wrong
            // lane show up. The last of 17 starts at 5.92, still below 2 pi, and runs at 27.5 Hz.
            for (std::size_t v = 0; v < shapes.size(); ++v)
                together.push_back (makeLfo (shapes[v], 0.37f * static_cast<float> (v),
                                             0.3f + 1.7f * static_cast<float> (v), 17 * static_cast<int> (v)));
            // Makes the group of the first sixteen a mixed one, random with a single sine, while
            // the seventeenth LFO is left random in a group of its own.
            if (shapes.size() == 17)
                together[3].shape = LfoShape::sine;
            // Taken after the change of shape above and before any rendering, so the reference
            // starts from exactly the same state.
            auto alone = together;
            // The periodic shapes' values are floats, which they render into too.
            const bool periodic = std::none_of (shapes.begin(), shapes.end(),
                                                [] (LfoShape s) { return s == LfoShape::random; });
            // A second copy, because rendering moves the LFOs on: the float pass has to start
            // where the double pass did.
            auto asFloats = together;

            const auto count = together.size();
            std::vector<double> values (count * samples);
            std::vector<float> floats (count * samples);
            // The body uses blockSizes[b] and the increment then adds that same size before moving
            // b on. The last block is cut to the samples left, while start still passes the end
            // and stops the loop.
            for (int start = 0, b = 0; start < samples; start += blockSizes[b++ % std::size (blockSizes)])
            {
                const int n = std::min (blockSizes[b % std::size (blockSizes)], samples - start);
                // Values lie sample by sample with the voices side by side: in a group of 5, voice
                // 3 of sample 2 is element 2 x 5 + 3 = 13.
                const auto row = static_cast<std::size_t> (start) * count;
                renderLfos (together, values.data() + row, n, chorusLaneRoutines (set));
                if (periodic)
                    renderLfos (asFloats, floats.data() + row, n, chorusLaneRoutines (set));
            }

            for (std::size_t v = 0; v < count; ++v)
            {
                for (std::size_t n = 0; n < samples; ++n)
                {
                    const double expected = alone[v].next();
                    ASSERT_EQ (expected, values[n * count + v])
                        << "set " << static_cast<int> (set) << " lfos " << count << " voice " << v << " sample " << n;
                    if (periodic)
                    {
                        // Exact equality after widening to double holds only if the double value
                        // carries no more precision than a float.
                        ASSERT_EQ (expected, static_cast<double> (floats[n * count + v]))
                            << "floats, lfos " << count << " voice " << v << " sample " << n;
                    }
                }
            }
        }
    }
}

TEST (ChorusLfo, SineStillOscillatesAfterHours)
{
    // The phase stays wrapped, so precision does not wear away.
    auto lfo = makeLfo (LfoShape::sine, 0.0f, 2.0f);
    std::vector<double> block (44100);
    // 10,800 blocks of one second. At 2 Hz the last block holds two whole cycles, so its extremes
    // are the sine's peaks.
    for (int second = 0; second < 3 * 3600; ++second)
        lfo.render (block.data(), static_cast<int> (block.size()));

    EXPECT_GE (lfo.phase, 0.0f);
    EXPECT_LT (lfo.phase, ChorusLfo::twoPi);
    EXPECT_NEAR (*std::max_element (block.begin(), block.end()), 1.0, 1e-6);
    EXPECT_NEAR (*std::min_element (block.begin(), block.end()), -1.0, 1e-6);
    EXPECT_NEAR (callsPerCycle (lfo), 22050, 22);
}

TEST (ChorusLfo, RandomTargetsAlternateInSignAndTheOutputGlidesWithinThem)
{
    auto lfo = makeLfo (LfoShape::random, 0.0f, 2.0f);
    // Read before the first draw, this gives the sign of the first target; from there on the sign
    // has to flip at every wrap.
    bool expectNegative = lfo.negateNext;
    int draws = 0;
    double lowest = 0.0, highest = 0.0, previous = 0.0, largestStep = 0.0;
    float previousPhase = lfo.phase;
    // 200 cycles of 22050 calls at 2 Hz, with one draw for each wrap; rounding of the accumulated
    // phase may move the last wrap past the end, hence the tolerance of one draw.
    for (int n = 0; n < 200 * 22050; ++n)
    {
        const double value = lfo.next();
        lowest = std::min (lowest, value);
        highest = std::max (highest, value);
        // previous starts at 0, so the first output also has to lie within 1e-3 of zero.
        largestStep = std::max (largestStep, std::abs (value - previous));
        previous = value;

        if (lfo.phase < previousPhase) // wrapped: one new target
        {
            ASSERT_EQ (lfo.target < 0.0, expectNegative) << "draw " << draws;
            ASSERT_LE (std::abs (lfo.target), 1.0);
            expectNegative = ! expectNegative;
            ++draws;
        }
        previousPhase = lfo.phase;
    }
    EXPECT_NEAR (draws, 200, 1);
    EXPECT_GE (lowest, -1.0);
    EXPECT_LE (highest, 1.0);
    // Guards against an output that meets the bounds above merely by hardly moving.
    EXPECT_LT (lowest, -0.3);
    EXPECT_GT (highest, 0.3);
    EXPECT_LT (largestStep, 1e-3); // a 0.5 Hz glide, no jumps
}

TEST (ChorusLfo, InstancesDrawDifferentRandomModulation)
{
    // Built without the second argument that makeLfo passes, and compared before any step: the
    // targets already differ on construction.
    ChorusLfo a (0), b (0);
    EXPECT_NE (a.target, b.target);
}
