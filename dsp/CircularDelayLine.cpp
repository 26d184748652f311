#include "dsp/CircularDelayLine.h"

#include <bit>

void CircularDelayLine::resize (double maxDelaySamples)
{
    // The cubic reads up to two samples past the delay; keep a small minimum
    // so that even a line for a near-zero delay has room for its taps.
    const auto needed = static_cast<std::size_t> (std::ceil (std::max (maxDelaySamples, 0.0))) + 4;
    size = std::bit_ceil (std::max<std::size_t> (needed, 8));
    mask = size - 1;
    data.assign (size + guard, 0.0f);
    writeIndex = 0;
}

void CircularDelayLine::clear() noexcept
{
    std::fill (data.begin(), data.end(), 0.0f);
    writeIndex = 0;
}

void CircularDelayLine::write (const float* values, std::size_t stride, std::size_t n) noexcept
{
    while (n > 0)
    {
        const auto run = std::min (n, size - writeIndex);
        float* destination = data.data() + writeIndex;
        for (std::size_t k = 0; k < run; ++k)
            destination[k] = values[k * stride];
        advance (run);
        values += run * stride;
        n -= run;
    }
}

void CircularDelayLine::advance (std::size_t n) noexcept
{
    writeIndex = (writeIndex + n) & mask;
    std::copy (data.begin(), data.begin() + guard, data.begin() + static_cast<std::ptrdiff_t> (size));
}
