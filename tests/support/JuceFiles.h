#pragma once

// For tests that use JUCE: the support library's paths as juce::File.

#include <juce_core/juce_core.h>

#include <filesystem>

namespace quillane::testsupport
{
inline juce::File toJuceFile (const std::filesystem::path& path)
{
    if (path.empty())
        return {};

    const auto utf8 = path.u8string();
    return juce::File (juce::String::fromUTF8 (reinterpret_cast<const char*> (utf8.c_str()), (int) utf8.size()));
}
} // namespace quillane::testsupport
