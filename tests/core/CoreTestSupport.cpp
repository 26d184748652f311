/*
 * Locates the redirected folders: JUCE is asked for the application-data folder, while the root
 * comes from the temporary profile.
 */
#include "CoreTestSupport.h"

#include "tests/support/JuceFiles.h"

namespace coretest
{
juce::File ScopedAppDataFolder::appData() const
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

juce::File ScopedAppDataFolder::home() const
{
    return quillane::testsupport::toJuceFile (profile.root());
}
} // namespace coretest
