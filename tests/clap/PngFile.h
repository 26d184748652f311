#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace quillane::test
{
/** Writes 0xRRGGBB pixels, row by row, as an opaque 8-bit RGB PNG file. */
bool writePng (const std::filesystem::path& file, const std::vector<std::uint32_t>& pixels, int width, int height);

/** Saves a window capture as <name>.png into $QUILLANE_GUI_SNAPSHOT_DIR when
    it is set, for a person to look at. */
void saveSnapshotIfRequested (const std::vector<std::uint32_t>& pixels, int width, int height, const char* name);
} // namespace quillane::test
