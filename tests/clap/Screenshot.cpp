#include "tests/clap/Screenshot.h"

#include "tests/support/ScopedEnvironment.h"

#include <png.h>

#include <filesystem>

namespace quillane::test
{
void saveScreenshotIfRequested (const std::vector<std::uint32_t>& pixels, int width, int height,
                                const std::string& name)
{
    const auto folder = testsupport::environmentVariable ("QUILLANE_GUI_SNAPSHOT_DIR");
    if (! folder.has_value() || folder->empty() || pixels.size() != (size_t) (width * height))
        return;

    std::vector<std::uint8_t> rgb;
    rgb.reserve (pixels.size() * 3);
    for (const auto pixel : pixels)
        for (const int shift : { 16, 8, 0 })
            rgb.push_back ((std::uint8_t) (pixel >> shift));

    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32) width;
    image.height = (png_uint_32) height;
    image.format = PNG_FORMAT_RGB;
    const auto path = (std::filesystem::path (*folder) / (name + ".png")).string();
    png_image_write_to_file (&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free (&image);
}
} // namespace quillane::test
