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
#if ! JUCE_WINDOWS
    root.createDirectory();
    root.getChildFile (".config").createDirectory();
    setenv ("HOME", root.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", root.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    redirected = true;
#endif
}

ScopedAppDataFolder::~ScopedAppDataFolder()
{
    if (! redirected)
        return;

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

void ScopedAppDataFolder::restoreVariable ([[maybe_unused]] const char* name,
                                           [[maybe_unused]] const std::optional<std::string>& value)
{
#if ! JUCE_WINDOWS
    if (value.has_value())
        setenv (name, value->c_str(), 1);
    else
        unsetenv (name);
#endif
}
} // namespace coretest
