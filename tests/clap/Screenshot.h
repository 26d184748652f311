#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillane::test
{
/** Saves a window capture (0xRRGGBB pixels, row by row) as a PNG for a
    person to look at: into $QUILLANE_GUI_SNAPSHOT_DIR when it is set, else
    into "screenshots" beside the test program. Returns the file's path, or
    an empty string when it could not be written. */
std::string saveScreenshot (const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& name);
} // namespace quillane::test
