/*
 * Copies a window capture into a JUCE image and writes it as a PNG file, replacing an earlier one
 * of the same name.
 */
#include "tests/clap/Screenshot.h"

#include "tests/support/ScopedEnvironment.h"

#include <juce_graphics/juce_graphics.h>

namespace quillane::test
{
std::string saveScreenshot (const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& name)
{
    // The loops below index width times height pixels, so another count would read past the end.
    if (width <= 0 || height <= 0 || pixels.size() != (size_t) width * (size_t) height)
        return {};

    juce::Image image (juce::Image::RGB, width, height, false);
    // The pixels carry no alpha, so it is set to opaque: 0x102030 becomes 0xff102030.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour (0xff000000u | pixels[(size_t) (y * width + x)]));

    const auto folderName = testsupport::environmentVariable ("QUILLANE_GUI_SNAPSHOT_DIR");
    const auto folder = folderName.has_value() && ! folderName->empty()
                            ? juce::File (juce::String::fromUTF8 (folderName->c_str()))
                            : juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                  .getParentDirectory()
                                  .getChildFile ("screenshots");
    folder.createDirectory();
    const auto file = folder.getChildFile (juce::String::fromUTF8 (name.c_str()) + ".png");
    // JUCE's FileOutputStream appends to an existing file, so the old one must go first.
    file.deleteFile();
    {
        // The inner scope closes the file before its path is returned.
        juce::FileOutputStream out (file);
        if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
            return {};
    }
    return file.getFullPathName().toStdString();
}
} // namespace quillane::test
