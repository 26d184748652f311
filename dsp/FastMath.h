#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// Branch-free single-precision functions, as accurate as the library's over
// the ranges noted. Each is written once for a "lane set": one float (the
// plain functions at the end, which the compiler can vectorise in plain
// loops) or a SIMD vector of floats (the chorus's lane routines). A lane set
// names its float, bit-pattern and double types; the operators work on all of
// them alike, so every lane computes exactly what the plain function does.
// They are always inlined, so that the loops around them vectorise.
// The bit casts go through the lane set; the plain ones use the compiler's
// builtin (which std::bit_cast wraps), which instantiates no function that a
// wider instruction set's translation unit could share with the others.

namespace fastmath
{
/** The lane set of one float. A lane set names the types of its lanes as
    floats, their bit patterns (unsigned and signed) and doubles, and gives
    cast (the same bits as another type), keepAtMost (for x of 0 or more:
    above a limit it becomes the limit; NaN stays) and, for one float, widen and narrow (to a
    double and back); a set of several lanes has doubles of half as many
    lanes and gives widenLow and widenHigh (its lower and upper halves as
    doubles) and narrow (two halves back to floats). */
struct Scalar
{
    using Float = float;
    using Bits = std::uint32_t;
    using Int = std::int32_t;
    using Double = double;
    using DoubleBits = std::uint64_t;

    template <typename To, typename From>
    static To cast (From x) noexcept
    {
        return __builtin_bit_cast(To, x);
    }

    /** For x of 0 or more, from the bits with integer masks, which the
        compiler vectorises in plain loops (a float select it does not). */
    static Float keepAtMost (Float x, float limit) noexcept
    {
        const auto bits = cast<Int> (x), limitBits = cast<Int> (limit);
        const Int over = bits - limitBits;
        const Int kept = bits - (over & ~(over >> 31));
        const Int isNaN = (0x7f800000 - bits) >> 31;
        return cast<Float> ((kept & ~isNaN) | (bits & isNaN));
    }
    static Double widen (Float x) noexcept { return static_cast<Double> (x); }
    static Float narrow (Double x) noexcept { return static_cast<Float> (x); }
};

/** Adding this rounds a float of magnitude below 2^22 to the nearest integer,
    which then sits in the low bits of the sum's mantissa (likewise 1.5 x 2^52
    for a double). */
constexpr float roundingShift = 12582912.0f; // 1.5 x 2^23

/** The sine of a double that holds a float, |x| < 10^5, in double precision. */
template <typename Lanes>
[[gnu::always_inline]] inline typename Lanes::Double sinWide (typename Lanes::Double x) noexcept
{
    using Double = typename Lanes::Double;
    using DoubleBits = typename Lanes::DoubleBits;

    // x = k pi + r with |r| <= pi/2, sin x = (-1)^k sin r; pi split in two
    // so that k times the first part is exact.
    constexpr double doubleRoundingShift = 6755399441055744.0; // 1.5 x 2^52
    const Double shifted = x * 0.3183098861837907 + doubleRoundingShift;
    const Double k = shifted - doubleRoundingShift;
    const Double r = (x - k * 3.1415926534682512) - k * 1.2154201013012384e-10;
    const Double r2 = r * r;

    // An odd polynomial to r^13 fitted to the sine over |r| <= pi/2 (the
    // Chebyshev fit of (sin r - r) / r^3 in r^2): error below 4e-13. Its
    // terms in pairs (Estrin's scheme), so that they do not wait for each
    // other in one long chain.
    const Double r4 = r2 * r2;
    const Double p01 = -0.16666666666658467 + r2 * 0.0083333333309403654;
    const Double p23 = -0.0001984126870905615 + r2 * 2.7557123174373272e-06;
    const Double p45 = -2.5036745008428295e-08 + r2 * 1.550250902793809e-10;
    const Double sine = r + r * r2 * (p01 + r4 * (p23 + r4 * p45));

    // An odd k flips the sign bit.
    const DoubleBits sign = (Lanes::template cast<DoubleBits> (shifted) & 1u) << 63;
    return Lanes::template cast<Double> (Lanes::template cast<DoubleBits> (sine) ^ sign);
}

/** sinf (x) for |x| < 10^5: evaluated in double precision and rounded once,
    so it is the correctly rounded sine for all but a rare argument. */
template <typename Lanes>
[[gnu::always_inline]] inline typename Lanes::Float sinLanes (typename Lanes::Float x) noexcept
{
    if constexpr (requires { Lanes::widen (x); })
        return Lanes::narrow (sinWide<Lanes> (Lanes::widen (x)));
    else
        return Lanes::narrow (sinWide<Lanes> (Lanes::widenLow (x)), sinWide<Lanes> (Lanes::widenHigh (x)));
}

/** e^y - 1 for 0 <= y <= 80, accurate relative to the result also near 0. */
template <typename Lanes>
[[gnu::always_inline]] inline typename Lanes::Float expm1NonNegativeLanes (typename Lanes::Float y) noexcept
{
    using Float = typename Lanes::Float;
    using Bits = typename Lanes::Bits;

    // y = k ln 2 + r with |r| <= ln 2 / 2; e^y - 1 = 2^k (e^r - 1) + (2^k - 1).
    const Float shifted = y * 1.44269502f + roundingShift;
    const Float k = shifted - roundingShift;
    const Float r = (y - k * 0.693115234375f) - k * 3.194618329871446e-5f;
    // e^r - 1 = r + r^2 P (r), P fitted to degree 4 over |r| <= ln 2 / 2
    // (Chebyshev): relative error below 2.5e-8.
    const Float er =
        r + r * r * (0.5f + r * (0.166665763f + r * (0.0416665561f + r * (0.00836317334f + r * 0.00139261759f))));
    const Float twoToK = Lanes::template cast<Float> ((Lanes::template cast<Bits> (shifted) << 23) + 0x3f800000u);
    return twoToK * er + (twoToK - 1.0f);
}

/** tanh (x) for every float; NaN stays NaN. Relative error below 1e-6. */
template <typename Lanes>
[[gnu::always_inline]] inline typename Lanes::Float tanhLanes (typename Lanes::Float x) noexcept
{
    using Float = typename Lanes::Float;
    using Bits = typename Lanes::Bits;

    // |x| limited to 20 (tanh is 1 in single precision from about 9 on); a
    // NaN passes the limit and stays NaN through the arithmetic. The sign
    // comes back from x's bits.
    const auto xBits = Lanes::template cast<Bits> (x);
    const Float a = Lanes::keepAtMost (Lanes::template cast<Float> (xBits & 0x7fffffffu), 20.0f);
    const Float e = expm1NonNegativeLanes<Lanes> (2.0f * a);
    return Lanes::template cast<Float> (Lanes::template cast<Bits> (e / (e + 2.0f)) | (xBits & 0x80000000u));
}

inline float sin (float x) noexcept
{
    return sinLanes<Scalar> (x);
}

inline float expm1NonNegative (float y) noexcept
{
    return expm1NonNegativeLanes<Scalar> (y);
}

inline float tanh (float x) noexcept
{
    return tanhLanes<Scalar> (x);
}

/** True when none of the n values is infinite or NaN. */
inline bool allFinite (const float* values, int n) noexcept
{
    // An exponent of all ones (Inf or NaN) carries into the top bit.
    std::uint32_t flags = 0;
    for (int k = 0; k < n; ++k)
        flags |= (std::bit_cast<std::uint32_t> (values[k]) & 0x7f800000u) + 0x00800000u;
    return (flags & 0x80000000u) == 0;
}
} // namespace fastmath
