#pragma once

#include <algorithm>
#include <cmath>

/** The sample rate a band stage works at: the host's rate limited to 1 Hz ..
    768 kHz, or 44.1 kHz when the host gives no positive finite rate. */
inline double stageSampleRate (double requested) noexcept
{
    if (! (requested > 0.0) || ! std::isfinite (requested))
        return 44100.0;
    return std::clamp (requested, 1.0, 768000.0);
}
