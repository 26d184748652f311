#pragma once

#include <string>

namespace quillane::testsupport
{
/** A settings file holding only a user scale, in JUCE's layout. */
inline std::string settingsWithScale (const std::string& scale)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"ScaleFactor\" val=\"" + scale
           + "\"/>\n</PROPERTIES>\n";
}

/** A settings file of 1,030,920 bytes, just under the 1 MiB the plug-in
    reads, all on one line: the scale and 7,001 keys of some other program.
    Written again in JUCE's layout, two spaces and a line end more for each
    key, it would be over the limit. */
inline std::string settingsJustUnderTheSizeLimit (const std::string& scale)
{
    constexpr size_t size = 1'030'920;
    const std::string end = "</PROPERTIES>";
    const std::string lastOpen = "<VALUE name=\"padding\" val=\"", lastClose = "\"/>";

    auto text = "<PROPERTIES><VALUE name=\"ScaleFactor\" val=\"" + scale + "\"/>";
    for (int key = 0; key < 7000; ++key)
        text += "<VALUE name=\"other" + std::to_string (key) + "\" val=\"" + std::string (110, 'x') + "\"/>";
    text += lastOpen + std::string (size - text.size() - lastOpen.size() - lastClose.size() - end.size(), 'x');
    return text + lastClose + end;
}
} // namespace quillane::testsupport
