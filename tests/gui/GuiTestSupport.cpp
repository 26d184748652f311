#include "GuiTestSupport.h"

#include "gui/toolkit/UserSettings.h"

#include <cstdlib>

namespace guitest
{
namespace
{
std::optional<juce::String> readEnvironment (const char* name)
{
    if (const char* value = std::getenv (name))
        return juce::String::fromUTF8 (value);
    return std::nullopt;
}

void restoreEnvironment (const char* name, const std::optional<juce::String>& value)
{
    if (value.has_value())
        ::setenv (name, value->toRawUTF8(), 1);
    else
        ::unsetenv (name);
}

/** Every test process starts in a temporary home, so no test (this file's or
    any other in the executable) reads or writes the real user settings. */
class TemporaryHomeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { home.emplace(); }
    void TearDown() override { home.reset(); }

private:
    std::optional<ScopedTemporaryHome> home;
};

[[maybe_unused]] auto* const temporaryHome = ::testing::AddGlobalTestEnvironment (new TemporaryHomeEnvironment);
} // namespace

ScopedTemporaryHome::ScopedTemporaryHome()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("quillane-gui-home", {}, false)),
      previousHome (readEnvironment ("HOME")),
      previousConfigHome (readEnvironment ("XDG_CONFIG_HOME"))
{
    folder.createDirectory();
    ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");
}

ScopedTemporaryHome::~ScopedTemporaryHome()
{
    restoreEnvironment ("HOME", previousHome);
    restoreEnvironment ("XDG_CONFIG_HOME", previousConfigHome);
    folder.deleteRecursively();
}

juce::File ScopedTemporaryHome::getSettingsFile() const
{
    return folder.getChildFile (".config/ZorlaAudio/Quillane.settings");
}

void ScopedTemporaryHome::writeSettings (const juce::StringPairArray& keys) const
{
    juce::XmlElement root ("PROPERTIES");
    for (int i = 0; i < keys.size(); ++i)
    {
        auto* value = root.createNewChildElement ("VALUE");
        value->setAttribute ("name", keys.getAllKeys()[i]);
        value->setAttribute ("val", keys.getAllValues()[i]);
    }

    const auto file = getSettingsFile();
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (root.writeTo (file));
}

gin::Parameter& ProcessorFixture::parameter (const juce::Identifier& id)
{
    auto* p = processor.parameterManager.getParameter (id);
    EXPECT_NE (p, nullptr) << id.toString();
    return *p;
}

void ProcessorFixture::setPlain (const juce::Identifier& id, float plainValue)
{
    parameter (id).setPlainValue (plainValue);
}

void saveSnapshotIfRequested (const juce::Image& image, const juce::String& name)
{
    const auto folder = readEnvironment ("QUILLANE_GUI_SNAPSHOT_DIR");
    if (! folder.has_value() || folder->isEmpty())
        return;

    const auto file = juce::File (*folder).getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace guitest
