#pragma once

#include <cfloat>
#include <cmath>

namespace kel
{
/** Tolerant float comparison used wherever a parameter decides whether a value
    really changed: equal when the difference is below the smallest normal float
    or within one float epsilon relative to the larger magnitude. Non-finite
    values are only equal when they compare equal exactly. */
inline bool approximatelyEqual (float a, float b) noexcept
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const auto difference = std::abs (a - b);
    return difference <= FLT_MIN || difference <= FLT_EPSILON * std::max (std::abs (a), std::abs (b));
}
} // namespace kel
