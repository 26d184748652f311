#pragma once

#include <array>

/** The weights of the four taps (delays i - 1, i, i + 1, i + 2) of the delay
    line's cubic read at fraction f, worked out from its coefficients. */
inline std::array<float, 4> cubicTapWeights (float f)
{
    return { -f * f * f + 2.0f * f * f - f, f * f * f - 2.0f * f * f + 1.0f, -f * f * f + f * f + f,
             f * f * f - f * f };
}
