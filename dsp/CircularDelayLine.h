#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

/** A delay memory with a power-of-two length, so that every index wraps with a
    mask. Reads happen before the write of the same sample: a delay of one
    sample gives the newest stored sample. */
struct CircularDelayLine
{
    /** A line of the minimum size. */
    CircularDelayLine() { resize (0.0); }

    /** Gives the line room for delays of up to maxDelaySamples (plus the
        interpolator's taps) and clears it. Allocates; never call while audio
        runs. */
    void resize (double maxDelaySamples);

    /** Zeroes the stored samples and the write position. */
    void clear() noexcept;

    /** The stored sample written distance samples before the current write
        position (1 = newest), looking ahead past the next `ahead` writes. */
    float tap (std::size_t distance, std::size_t ahead = 0) const noexcept
    {
        return data[(writeIndex + ahead - distance) & mask];
    }

    /** Four-point cubic read at a delay of x samples, before this sample's
        write; with `ahead`, the read of the sample that many writes later,
        valid while none of those writes lands on its taps. */
    float read (float x, std::size_t ahead = 0) const noexcept
    {
        const int i = static_cast<int> (x);
        const float f = x - std::floor (x);
        const auto y0 = tap (static_cast<std::size_t> (std::max (i, 2) - 1), ahead);
        const auto y1 = tap (static_cast<std::size_t> (std::max (i, 1)), ahead);
        const auto y2 = tap (static_cast<std::size_t> (std::max (i, 0) + 1), ahead);
        const auto y3 = tap (static_cast<std::size_t> (std::max (i, -1) + 2), ahead);
        return interpolate (y0, y1, y2, y3, f);
    }

    /** The four taps of a read at a delay whose whole part i is 2 or more,
        `ahead` writes early: they lie side by side in memory thanks to the
        guard copy, oldest first (delays i + 2, i + 1, i, i - 1). */
    const float* neighbours (int i, std::size_t ahead) const noexcept
    {
        return data.data() + ((writeIndex + ahead - static_cast<std::size_t> (i) - 2) & mask);
    }

    void write (float value) noexcept
    {
        data[writeIndex] = value;
        if (writeIndex < guard)
            data[size + writeIndex] = value;
        writeIndex = (writeIndex + 1) & mask;
    }

    /** n writes in a row. */
    void write (const float* values, std::size_t n) noexcept { write (values, 1, n); }

    /** n writes in a row of every stride-th value. */
    void write (const float* values, std::size_t stride, std::size_t n) noexcept;

    /** Moves the write position past n samples stored from it on (wrapping)
        by other means, and renews the guard copies. */
    void advance (std::size_t n) noexcept;

    /** The cubic from y1 (f = 0) to y2 (f = 1), with y0 the sample one newer
        than y1 and y3 the one older than y2. */
    static float interpolate (float y0, float y1, float y2, float y3, float f) noexcept
    {
        const float a = y3 - y2 - y0 + y1;
        const float b = y0 - y1 - a;
        const float c = y2 - y0;
        return ((a * f + b) * f + c) * f + y1;
    }

    /** Copies of the first samples kept after the last one, so that four
        neighbouring samples can be read without wrapping. */
    static constexpr std::size_t guard = 3;

    std::size_t writeIndex = 0;
    std::size_t size = 0; // a power of two
    std::size_t mask = 0; // size - 1
    std::vector<float> data; // size samples, then the guard copies
};
