/*
 * Checks the ring buffer behind the delay effects: where its cubic read finds its four taps, how
 * it behaves at the shortest delays, and how writes wrap. A delay of d means the sample written d
 * writes ago, so 1 is the newest. Most tests write known values and work out by hand what a read
 * must return. Others compare two routes to the same samples, such as block against single writes.
 */
#include "dsp/CircularDelayLine.h"
#include "CubicTapWeights.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** A line holding 1, 2, 3, ... with the newest sample = count. */
CircularDelayLine countingLine (int count)
{
    // After count writes, delay d holds count + 1 - d. With 50 written, delay 1 gives 50 and delay
    // 5 gives 46.
    CircularDelayLine line;
    line.resize (64.0);
    for (int n = 1; n <= count; ++n)
        line.write (static_cast<float> (n));
    return line;
}
} // namespace

TEST (CircularDelayLine, HalfSampleReadWeighsItsFourTaps)
{
    // An impulse stored d samples ago contributes the weight of the tap at d.
    for (const int i : { 2, 3, 10, 40 })
    {
        // At f = 0.5 the tap weights are -0.125, 0.625, 0.625 and -0.125, which add up to 1.
        const float x = static_cast<float> (i) + 0.5f;
        const std::array<float, 4> expected { -0.125f, 0.625f, 0.625f, -0.125f };
        for (int tap = 0; tap < 4; ++tap)
        {
            CircularDelayLine line;
            line.resize (64.0);
            // The impulse followed by distance - 1 zeros sits at exactly that delay. For i = 2 and
            // tap 0 the distance is 1 and no zeros are written, which is why i starts at 2.
            const int distance = i - 1 + tap;
            line.write (1.0f);
            for (int n = 1; n < distance; ++n)
                line.write (0.0f);
            EXPECT_FLOAT_EQ (line.read (x), expected[static_cast<std::size_t> (tap)]) << "x " << x << " tap " << tap;
        }
    }
}

TEST (CircularDelayLine, ReadsFollowTheCubicBetweenTheTwoMiddleTaps)
{
    // On a line holding n at distance count + 1 - n the taps are known values.
    const auto line = countingLine (50);
    // Below x = 2 the nearer taps would fall on samples not yet written, so they are held at the
    // newest one. At x = 0.5, i is 0 and the delays are 1, 1, 1 and 2, giving 50, 50, 50 and 49.
    const struct
    {
        float x;
        std::array<float, 4> taps; // values at delays max(i,2)-1, max(i,1), max(i,0)+1, max(i,-1)+2
    } cases[] = {
        { 5.0f, { 47, 46, 45, 44 } },  { 5.25f, { 47, 46, 45, 44 } }, { 12.75f, { 40, 39, 38, 37 } },
        { 1.0f, { 50, 50, 49, 48 } },  { 1.5f, { 50, 50, 49, 48 } },  { 0.5f, { 50, 50, 50, 49 } },
        { -3.5f, { 50, 50, 50, 50 } },
    };
    for (const auto& c : cases)
    {
        // The floor keeps f in [0, 1) for negative x as well. For x = 12.75, f is 0.75 and the
        // taps 40, 39, 38, 37 give 38.34375, not the 38.25 of a straight line.
        const float f = c.x - std::floor (c.x);
        const auto w = cubicTapWeights (f);
        const float expected = w[0] * c.taps[0] + w[1] * c.taps[1] + w[2] * c.taps[2] + w[3] * c.taps[3];
        EXPECT_NEAR (line.read (c.x), expected, 1e-4f) << c.x;
    }
}

TEST (CircularDelayLine, WholeDelaysReadTheStoredSampleExactly)
{
    // At f = 0 the weights are 0, 1, 0 and 0, so equality can be exact.
    const auto line = countingLine (50);
    for (int d = 1; d <= 40; ++d)
        EXPECT_EQ (line.read (static_cast<float> (d)), static_cast<float> (51 - d)) << d;
}

TEST (CircularDelayLine, ReadAheadEqualsTheReadAfterTheWrites)
{
    // Reading `ahead` samples early is what a later read gives, while the
    // writes in between lie closer than its taps.
    auto line = countingLine (100);
    const float x = 9.3f;
    // Eight is the most this delay allows: the nearest tap of 9.3 is at 8, and reading 7 ahead
    // already reaches the newest sample.
    std::array<float, 8> early {};
    for (std::size_t k = 0; k < early.size(); ++k)
        early[k] = line.read (x, k);

    for (std::size_t k = 0; k < early.size(); ++k)
    {
        EXPECT_EQ (line.read (x), early[k]) << k;
        // The write comes after the comparison, so pass k has seen k writes. The -1 would show up
        // in the result if a tap reached it.
        line.write (-1.0f);
    }
}

TEST (CircularDelayLine, BlockWritesWrapLikeSingleWrites)
{
    CircularDelayLine single, block;
    single.resize (20.0);
    block.resize (20.0);
    ASSERT_EQ (single.size, 32u);

    std::vector<float> values (75);
    for (std::size_t n = 0; n < values.size(); ++n)
        values[n] = static_cast<float> (n);
    for (const auto v : values)
        single.write (v);
    // The second block of 45 is longer than the ring of 32, so a single call has to wrap past its
    // own start.
    block.write (values.data(), 30);
    block.write (values.data() + 30, 45);

    EXPECT_EQ (block.writeIndex, single.writeIndex);
    EXPECT_EQ (block.data, single.data);
}

TEST (CircularDelayLine, SizesArePowersOfTwoWithRoomForTheTaps)
{
    // The pair 1020 and 1021 marks the limit: four slots are needed beyond the longest delay, so
    // 1021 no longer fits in 1024.
    const struct
    {
        double maxDelay;
        std::size_t size;
    } cases[] = {
        { -5.0, 8 }, { 0.0, 8 }, { 4.0, 8 }, { 4.5, 16 }, { 721.0, 1024 }, { 1020.0, 1024 }, { 1021.0, 2048 }
    };
    for (const auto& c : cases)
    {
        CircularDelayLine line;
        line.resize (c.maxDelay);
        EXPECT_EQ (line.size, c.size) << c.maxDelay;
        EXPECT_EQ (line.mask, c.size - 1);
        EXPECT_EQ (line.data.size(), c.size + CircularDelayLine::guard);
    }
}

TEST (CircularDelayLine, NeighboursAreTheFourTapsAlsoAcrossTheWrap)
{
    // Every write position and read-ahead, single and block writes: the side
    // by side taps equal the wrapped ones.
    CircularDelayLine line;
    line.resize (12.0);
    ASSERT_EQ (line.size, 16u);
    std::vector<float> block (5);
    float value = 1.0f;
    for (int step = 0; step < 40; ++step)
    {
        if (step % 3 == 0)
        {
            for (auto& v : block)
                v = value++;
            line.write (block.data(), block.size());
        }
        else
        {
            line.write (value++);
        }

        // The bound on ahead keeps the nearest tap, i - 1 - ahead, at 1 or more. The pointer runs
        // from oldest to newest, so t = 0 is delay i + 2 and t = 3 is delay i - 1.
        for (int i = 2; i < 12; ++i)
            for (std::size_t ahead = 0; ahead + 1 < static_cast<std::size_t> (i); ++ahead)
            {
                const float* oldest = line.neighbours (i, ahead);
                for (std::size_t t = 0; t < 4; ++t)
                    ASSERT_EQ (oldest[t], line.tap (static_cast<std::size_t> (i) + 2 - t, ahead))
                        << "step " << step << " i " << i << " ahead " << ahead;
            }
    }
}
