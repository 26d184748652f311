#pragma once

#include "core/PluginVersion.h"

/** The plug-in's identity, shared by the CLAP descriptor and the processor's
    options so the host and the editor never show two versions. The version
    (pluginIdentity::version) is the CMake project's, generated into
    core/PluginVersion.h. */
namespace pluginIdentity
{
inline constexpr const char* clapId = "com.zorla-audio.quillane";
inline constexpr const char* name = "Quillane";
inline constexpr const char* vendor = "Zorla Audio";
inline constexpr const char* url = "https://www.zorla-audio.com/";
} // namespace pluginIdentity
