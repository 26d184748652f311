#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

// Branch-free single-precision functions that the compiler can vectorise in
// plain loops (no lookup tables, no calls), as accurate as the library's
// over the ranges noted.

namespace fastmath
{
/** Adding this rounds a float of magnitude below 2^22 to the nearest integer,
    which then sits in the low bits of the sum's mantissa (likewise 1.5 x 2^52
    for a double). */
constexpr float roundingShift = 12582912.0f; // 1.5 x 2^23

/** sinf (x) for |x| < 10^5: evaluated in double precision and rounded once,
    so it is the correctly rounded sine for all but a rare argument. */
inline float sin (float x) noexcept
{
    // x = k pi + r with |r| <= pi/2, sin x = (-1)^k sin r; pi split in two
    // so that k times the first part is exact.
    constexpr double doubleRoundingShift = 6755399441055744.0; // 1.5 x 2^52
    const double xd = x;
    const double shifted = xd * 0.3183098861837907 + doubleRoundingShift;
    const double k = shifted - doubleRoundingShift;
    const double r = (xd - k * 3.1415926534682512) - k * 1.2154201013012384e-10;
    const double r2 = r * r;

    // Taylor series to r^15: on |r| <= pi/2 the first omitted term is below 1e-11.
    const double p = -1.0 / 1307674368000.0;
    const double q = r2 * (1.0 / 120.0 + r2 * (-1.0 / 5040.0 + r2 * (1.0 / 362880.0 + r2 * (-1.0 / 39916800.0 + r2 * (1.0 / 6227020800.0 + r2 * p)))));
    const double sine = r + r * r2 * (-1.0 / 6.0 + q);

    // An odd k flips the sign bit; a mask keeps the loops around it branch-free.
    const auto sign = (std::bit_cast<std::uint64_t> (shifted) & 1u) << 63;
    return static_cast<float> (std::bit_cast<double> (std::bit_cast<std::uint64_t> (sine) ^ sign));
}

/** e^y - 1 for 0 <= y <= 80, accurate relative to the result also near 0. */
inline float expm1NonNegative (float y) noexcept
{
    // y = k ln 2 + r with |r| <= ln 2 / 2; e^y - 1 = 2^k (e^r - 1) + (2^k - 1).
    const float shifted = y * 1.44269502f + roundingShift;
    const float k = shifted - roundingShift;
    const float r = (y - k * 0.693115234375f) - k * 3.194618329871446e-5f;
    const float er = r + r * r * (0.5f + r * (1.0f / 6.0f + r * (1.0f / 24.0f + r * (1.0f / 120.0f + r * (1.0f / 720.0f + r * (1.0f / 5040.0f + r * (1.0f / 40320.0f)))))));
    const float twoToK = std::bit_cast<float> ((std::bit_cast<std::uint32_t> (shifted) << 23) + 0x3f800000u);
    return twoToK * er + (twoToK - 1.0f);
}

/** tanh (x) for every float; NaN stays NaN. Relative error below 1e-6. */
inline float tanh (float x) noexcept
{
    // Limits |x| to 20 (tanh is 1 in single precision from about 9 on) and
    // keeps a NaN by comparing bit patterns: no branch for the compiler to
    // split the loop around.
    const auto xBits = std::bit_cast<std::uint32_t> (x);
    const auto magnitudeBits = xBits & 0x7fffffffu;
    const float a = std::bit_cast<float> (std::min (magnitudeBits, 0x41a00000u));
    const float e = expm1NonNegative (2.0f * a);
    const auto resultBits = std::bit_cast<std::uint32_t> (e / (e + 2.0f)) | (xBits & 0x80000000u);
    const std::uint32_t isNaN = 0u - static_cast<std::uint32_t> (magnitudeBits > 0x7f800000u);
    return std::bit_cast<float> ((resultBits & ~isNaN) | (xBits & isNaN));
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
