#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

// Branch-free single-precision functions that the compiler can vectorise in
// plain loops (no lookup tables, no calls). Both stay within a few units in
// the last place of the library functions over the ranges noted.

namespace fastmath
{
/** Adding this rounds a float of magnitude below 2^22 to the nearest integer,
    which then sits in the low bits of the sum's mantissa. */
constexpr float roundingShift = 12582912.0f; // 1.5 x 2^23

/** sin (x) for |x| < 10^5; absolute error below 2e-7. */
inline float sin (float x) noexcept
{
    // x = k pi/2 + r with |r| <= pi/4; pi/2 split in three so that k times
    // the first two parts is exact.
    const float shifted = x * 0.636619747f + roundingShift;
    const float k = shifted - roundingShift;
    const auto quadrant = std::bit_cast<std::uint32_t> (shifted);
    const float r = ((x - k * 1.5703125f) - k * 4.837512969970703e-4f) - k * 7.549790126404332e-8f;
    const float r2 = r * r;

    // Taylor series: on |r| <= pi/4 the first omitted terms are below 2e-9.
    const float s = r + r * r2 * (-1.0f / 6.0f + r2 * (1.0f / 120.0f + r2 * (-1.0f / 5040.0f + r2 * (1.0f / 362880.0f))));
    const float c = 1.0f
                    + r2 * (-0.5f + r2 * (1.0f / 24.0f + r2 * (-1.0f / 720.0f + r2 * (1.0f / 40320.0f + r2 * (-1.0f / 3628800.0f)))));

    // Odd quadrants take the cosine, the upper two are negated; selected with
    // bit masks so that the loops around it stay branch-free.
    const std::uint32_t takeCosine = 0u - (quadrant & 1u);
    const std::uint32_t bits = (std::bit_cast<std::uint32_t> (c) & takeCosine) | (std::bit_cast<std::uint32_t> (s) & ~takeCosine);
    return std::bit_cast<float> (bits ^ ((quadrant & 2u) << 30));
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
