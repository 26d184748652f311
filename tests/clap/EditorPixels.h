#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillane::test
{
/** Arithmetic on captures of the editor's 650 x 550 window: 0xRRGGBB
    pixels, row by row. */
std::uint32_t pixelAt (const std::vector<std::uint32_t>& pixels, int x, int y);

/** The part of a capture inside a rectangle. */
std::vector<std::uint32_t> region (const std::vector<std::uint32_t>& pixels, int x, int y, int w, int h);

/** The share of pixels that differ between two areas of one size. */
double shareThatDiffers (const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);

/** The global enable switch at (5, 125, 30, 40). */
std::vector<std::uint32_t> switchArea (const std::vector<std::uint32_t>& pixels);

std::size_t colourCount (const std::vector<std::uint32_t>& pixels);

/** One channel of a pixel: 16 red, 8 green, 0 blue. */
int channel (std::uint32_t pixel, int shift);

/** The sum of a pixel's channels. */
int lightness (std::uint32_t pixel);

bool isWhite (std::uint32_t pixel);

/** The largest difference of two pixels in one channel. */
int contrast (std::uint32_t a, std::uint32_t b);
} // namespace quillane::test
