/*
 * Reads single pixels, areas and colour measures out of captures, so that tests can compare what
 * was painted. The position arithmetic holds only for captures 650 pixels wide.
 */
#include "tests/clap/EditorPixels.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace quillane::test
{
std::uint32_t pixelAt (const std::vector<std::uint32_t>& pixels, int x, int y)
{
    // The point (20, 145) is index 145 * 650 + 20 = 94270. Nothing checks the range, so the caller
    // keeps the point inside the capture.
    return pixels[(size_t) (y * 650 + x)];
}

std::vector<std::uint32_t> region (const std::vector<std::uint32_t>& pixels, int x, int y, int w, int h)
{
    std::vector<std::uint32_t> area;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            area.push_back (pixelAt (pixels, column, row));
    return area;
}

double shareThatDiffers (const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    size_t differing = 0;
    for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        differing += a[i] != b[i] ? 1 : 0;
    // The share is taken of a's size: 300 differing pixels of 1200 give 0.25. An empty a gives 0
    // and avoids dividing by zero.
    return a.empty() ? 0.0 : (double) differing / (double) a.size();
}

std::vector<std::uint32_t> switchArea (const std::vector<std::uint32_t>& pixels)
{
    return region (pixels, 5, 125, 30, 40);
}

std::size_t colourCount (const std::vector<std::uint32_t>& pixels)
{
    return std::set<std::uint32_t> (pixels.begin(), pixels.end()).size();
}

int channel (std::uint32_t pixel, int shift)
{
    return (int) ((pixel >> shift) & 0xffu);
}

int lightness (std::uint32_t pixel)
{
    return channel (pixel, 16) + channel (pixel, 8) + channel (pixel, 0);
}

bool isWhite (std::uint32_t pixel)
{
    // Each channel has to be at least 226, so near-white counts too.
    return channel (pixel, 16) > 225 && channel (pixel, 8) > 225 && channel (pixel, 0) > 225;
}

int contrast (std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (const int shift : { 16, 8, 0 })
        most = std::max (most, std::abs (channel (a, shift) - channel (b, shift)));
    return most;
}
} // namespace quillane::test
