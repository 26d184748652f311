#include "gui/toolkit/FrequencyAxis.h"

#include "core/Params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
TEST (FrequencyAxis, MapsTwentyHertzToTwentyKilohertzOntoZeroToOne)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float hertz;
        float x;
        float tolerance;
    };
    const Case cases[] {
        { 20.0f, 0.0f, 0.0f },
        { 20000.0f, 1.0f, 1.0e-6f },
        { 50.0f, 0.118f, 0.001f },
        { 10000.0f, 0.865f, 0.001f },
        { 23.4375f, 0.016f, 0.001f }, // bin 1 at 48 kHz
        // Outside the range: clamped to its ends, a NaN counts as 20 Hz.
        // Between 20 and 21 Hz the logarithm is negative, and its square
        // would climb back towards 1: those lie at 0 too.
        { 0.0f, 0.0f, 0.0f },
        { -100.0f, 0.0f, 0.0f },
        { 20.0001f, 0.0f, 0.0f },
        { 20.5f, 0.0f, 0.0f },
        { 21.0f, 0.0f, 0.0f },
        { 24000.0f, 1.0f, 1.0e-6f },
        { 1.0e30f, 1.0f, 1.0e-6f },
        { inf, 1.0f, 1.0e-6f },
        { -inf, 0.0f, 0.0f },
        { nan, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (frequencyToX01 (c.hertz), c.x, c.tolerance) << c.hertz;
}

TEST (FrequencyAxis, IsTheCrossoverPositionAndMonotonic)
{
    float previous = 0.0f;
    for (float hertz = 20.0f; hertz <= 20000.0f; hertz *= 1.001f)
    {
        const auto x = frequencyToX01 (hertz);
        ASSERT_TRUE (std::isfinite (x)) << hertz;
        EXPECT_GE (x, previous) << hertz;
        if (hertz >= 21.0f)
        {
            EXPECT_NEAR (x, Params::frequencyConvertTo0To1 (hertz), 1.0e-6f) << hertz;
        }
        previous = x;
    }

    // Every crossover frequency the parameter can hold comes back to its
    // normalised position.
    for (float normalised = 0.0f; normalised <= 1.0f; normalised += 0.01f)
        EXPECT_NEAR (frequencyToX01 (Params::frequencyConvertFrom0To1 (normalised)), normalised, 2.0e-5f) << normalised;
}
} // namespace
