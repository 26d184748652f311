/*
 * Encodes an image held in memory as an RGB PNG file, using zlib for compression and checksums.
 * writePng prepares the header and the compressed rows first and only then opens the file, so bad
 * sizes or a failed compression leave an existing file untouched. saveSnapshotIfRequested calls it
 * only when an environment variable names a folder.
 */
#include "tests/clap/PngFile.h"

#include "tests/support/ScopedEnvironment.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <string>

namespace quillane::test
{
namespace
{
void putBigEndian (std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back ((unsigned char) (value >> shift));
}

void putChunk (std::ofstream& file, const char (&type)[5], const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> chunk;
    putBigEndian (chunk, (std::uint32_t) data.size());
    // Copies the four letters of the type without the string's terminator.
    chunk.insert (chunk.end(), type, type + 4);
    chunk.insert (chunk.end(), data.begin(), data.end());
    // The checksum covers type and data but not the length, hence the 4 bytes skipped.
    putBigEndian (chunk, (std::uint32_t) crc32 (0, chunk.data() + 4, (uInt) (chunk.size() - 4)));
    file.write (reinterpret_cast<const char*> (chunk.data()), (std::streamsize) chunk.size());
}
} // namespace

bool writePng (const std::filesystem::path& path, const std::vector<std::uint32_t>& pixels, int width, int height)
{
    // Multiplying as size_t keeps a large image from overflowing int.
    if (width <= 0 || height <= 0 || pixels.size() != (size_t) width * (size_t) height)
        return false;

    // Each row: filter type 0, then red, green, blue.
    std::vector<unsigned char> raw;
    raw.reserve ((size_t) height * (1 + 3 * (size_t) width));
    for (int y = 0; y < height; ++y)
    {
        raw.push_back (0);
        for (int x = 0; x < width; ++x)
        {
            const auto p = pixels[(size_t) y * (size_t) width + (size_t) x];
            // Bits 16 to 23 hold red; the top byte is dropped.
            raw.push_back ((unsigned char) (p >> 16));
            raw.push_back ((unsigned char) (p >> 8));
            raw.push_back ((unsigned char) p);
        }
    }

    auto packedSize = compressBound ((uLong) raw.size());
    std::vector<unsigned char> packed (packedSize);
    // packedSize goes in as the buffer's capacity and comes back as the bytes used, so the resize
    // below cuts off the unused tail.
    if (compress2 (packed.data(), &packedSize, raw.data(), (uLong) raw.size(), 6) != Z_OK)
        return false;
    packed.resize (packedSize);

    std::vector<unsigned char> header;
    putBigEndian (header, (std::uint32_t) width);
    putBigEndian (header, (std::uint32_t) height);
    header.insert (header.end(), { 8, 2, 0, 0, 0 }); // 8 bits, RGB, deflate, no filter choice, no interlace

    std::ofstream file (path, std::ios::binary | std::ios::trunc);
    static constexpr std::array<unsigned char, 8> signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    file.write (reinterpret_cast<const char*> (signature.data()), signature.size());
    putChunk (file, "IHDR", header);
    putChunk (file, "IDAT", packed);
    putChunk (file, "IEND", {});
    // If the file could not be opened, the writes did nothing and this is false.
    return (bool) file;
}

void saveSnapshotIfRequested (const std::vector<std::uint32_t>& pixels, int width, int height, const char* name)
{
    const auto folder = testsupport::environmentVariable ("QUILLANE_GUI_SNAPSHOT_DIR");
    if (! folder.has_value() || folder->empty())
        return;

    // The result is ignored, so a snapshot that cannot be written does not fail the test.
    writePng (std::filesystem::path (*folder) / (std::string (name) + ".png"), pixels, width, height);
}
} // namespace quillane::test
