/*
 * Measures the fast sine and tanh against the double-precision library functions over dense random
 * arguments, and checks the finite test on arrays. The sine is judged by absolute error and by how
 * often it misses the correctly rounded float, the tanh by relative error. Special values are
 * tested apart from the random ones.
 */
#include "dsp/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
/** Uniformly spread arguments in [lo, hi), and the small magnitudes near 0. */
std::vector<float> samplePoints (float lo, float hi)
{
    // The fixed seed gives the same points on each run. Uniform draws hardly ever land near zero,
    // so the loop below adds both signs of magnitudes growing by 1 % from 1e-30 to 1.
    std::mt19937 generator (17);
    std::uniform_real_distribution<float> uniform (lo, hi);
    std::vector<float> points (2'000'000);
    for (auto& x : points)
        x = uniform (generator);
    for (float x = 1e-30f; x < 1.0f; x *= 1.01f)
    {
        points.push_back (x);
        points.push_back (-x);
    }
    return points;
}
} // namespace

TEST (FastMath, SineIsTheCorrectlyRoundedSineOverTheLfoArgumentRange)
{
    // The sine shape is evaluated at phase + 17 i radians: up to about 160.
    int misrounded = 0;
    double worst = 0.0;
    const auto points = samplePoints (-170.0f, 170.0f);
    for (const float x : points)
    {
        const double exact = std::sin (static_cast<double> (x));
        worst = std::max (worst, std::abs (fastmath::sin (x) - exact));
        misrounded += fastmath::sin (x) != static_cast<float> (exact) ? 1 : 0;
    }
    // The limit is about one float step just below 1, 2^-24 or 5.96e-8. The count allows roughly
    // 200 misrounded results in two million.
    EXPECT_LT (worst, 6e-8);
    EXPECT_LT (misrounded, static_cast<int> (points.size() / 10'000));
}

TEST (FastMath, TanhMatchesTheLibraryRelatively)
{
    double worst = 0.0;
    for (const float x : samplePoints (-25.0f, 25.0f))
    {
        // Dividing by the exact value matters for tiny arguments, where tanh(x) is close to x and
        // an absolute limit would accept a plain zero.
        const double exact = std::tanh (static_cast<double> (x));
        worst = std::max (worst, std::abs (fastmath::tanh (x) - exact) / std::abs (exact));
    }
    EXPECT_LT (worst, 3e-7);
}

TEST (FastMath, TanhSaturatesAndKeepsNaN)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float x, expected;
    } cases[] = { { inf, 1.0f },   { -inf, -1.0f }, { 1e30f, 1.0f },   { -3.0e38f, -1.0f },
                  { 20.0f, 1.0f }, { 0.0f, 0.0f },  { 1e-30f, 1e-30f } };
    for (const auto& c : cases)
        EXPECT_EQ (fastmath::tanh (c.x), c.expected) << c.x;

    EXPECT_TRUE (std::isnan (fastmath::tanh (std::numeric_limits<float>::quiet_NaN())));
    // Since -0.0f == 0.0f, the table's comparison cannot see a lost sign, so the sign bit is
    // checked by itself.
    EXPECT_TRUE (std::signbit (fastmath::tanh (-0.0f)));
}

TEST (FastMath, AllFiniteFindsInfAndNaNAnywhere)
{
    // The length of 37 is no multiple of 4 or 8, so a loop working in groups has a remainder, and
    // the last index tests it. The largest float and the smallest denormal must still count as
    // finite.
    std::vector<float> values (37, 0.5f);
    values[3] = std::numeric_limits<float>::max();
    values[4] = -std::numeric_limits<float>::denorm_min();
    EXPECT_TRUE (fastmath::allFinite (values.data(), static_cast<int> (values.size())));

    for (const float bad : { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN() })
    {
        for (const std::size_t at : { std::size_t { 0 }, std::size_t { 17 }, values.size() - 1 })
        {
            auto copy = values;
            copy[at] = bad;
            EXPECT_FALSE (fastmath::allFinite (copy.data(), static_cast<int> (copy.size()))) << bad << " at " << at;
        }
    }
}
