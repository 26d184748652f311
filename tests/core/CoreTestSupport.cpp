#include "CoreTestSupport.h"

#include <cstdlib>

namespace coretest
{
ScopedAppDataFolder::ScopedAppDataFolder()
    : root (juce::File::getSpecialLocation (juce::File::tempDirectory)
                .getNonexistentChildFile ("quillane_core_test_", {}, false)),
      previousHome (readVariable ("HOME")),
      previousConfigHome (readVariable ("XDG_CONFIG_HOME"))
{
    root.createDirectory();
    root.getChildFile (".config").createDirectory();
    setenv ("HOME", root.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", root.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
}

ScopedAppDataFolder::~ScopedAppDataFolder()
{
    restoreVariable ("HOME", previousHome);
    restoreVariable ("XDG_CONFIG_HOME", previousConfigHome);
    root.deleteRecursively();
}

juce::File ScopedAppDataFolder::appData() const
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

std::optional<std::string> ScopedAppDataFolder::readVariable (const char* name)
{
    if (const auto* value = std::getenv (name))
        return std::string (value);

    return std::nullopt;
}

void ScopedAppDataFolder::restoreVariable (const char* name, const std::optional<std::string>& value)
{
    if (value.has_value())
        setenv (name, value->c_str(), 1);
    else
        unsetenv (name);
}
} // namespace coretest
