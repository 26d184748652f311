#pragma once

#include <cstddef>
#include <vector>

/** A delay memory with a power-of-two length, so that every index wraps with a
    mask. Reads happen before the write of the same sample: a delay of one
    sample gives the newest stored sample. */
struct CircularDelayLine
{
    /** Gives the line room for delays of up to maxDelaySamples (plus the
        interpolator's taps) and clears it. Allocates; never call while audio
        runs. */
    void resize (double maxDelaySamples);

    /** Zeroes the stored samples and the write position. */
    void clear();

    /** The stored sample written distance samples ago (1 = newest). */
    float tap (std::size_t distance) const noexcept { return data[(writeIndex - distance) & mask]; }

    void write (float value) noexcept
    {
        data[writeIndex & mask] = value;
        writeIndex = (writeIndex + 1) & mask;
    }

    /** Four-point cubic read at a delay of x samples, before this sample's write. */
    float read (float x) const noexcept;

    /** Multiplies every stored sample by gain. */
    void scale (float gain) noexcept;

    std::size_t writeIndex = 0;
    std::size_t size = 0; // a power of two
    std::size_t mask = 0; // size - 1
    std::vector<float> data;
};

/** The four-point cubic interpolation between y1 (f = 0) and y2 (f = 1), with
    y0 the sample before y1 and y3 the one after y2. */
inline float interpolateFourPoint (float y0, float y1, float y2, float y3, float f) noexcept
{
    const float a = y3 - y2 - y0 + y1;
    const float b = y0 - y1 - a;
    const float c = y2 - y0;
    return ((a * f + b) * f + c) * f + y1;
}
