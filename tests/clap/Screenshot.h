#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillane::test
{
/** Saves a window capture (0xRRGGBB pixels, row by row) as name + ".png"
    in $QUILLANE_GUI_SNAPSHOT_DIR when it is set, for looking at by eye. */
void saveScreenshotIfRequested (const std::vector<std::uint32_t>& pixels, int width, int height,
                                const std::string& name);
} // namespace quillane::test
