#include "GuiTestSupport.h"

#include "gui/toolkit/UserSettings.h"
#include "tests/support/JuceFiles.h"
#include "tests/support/ScopedEnvironment.h"

#include <optional>

#if QUILLANE_GUI_TESTS_ON_X11
 #include <X11/Xlib.h>
#endif

namespace guitest
{
namespace
{
/** Every test process starts in a temporary home, so no test (this file's or
    any other in the executable) reads or writes the real user settings;
    where no temporary home can be made, no test runs. */
class TemporaryHomeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        home.emplace();
        if (! home->isRedirected())
            GTEST_SKIP() << "the user's settings file cannot be moved aside here, and the tests would overwrite it";
    }
    void TearDown() override { home.reset(); }

private:
    std::optional<ScopedTemporaryHome> home;
};

[[maybe_unused]] auto* const temporaryHome = ::testing::AddGlobalTestEnvironment (new TemporaryHomeEnvironment);

#if QUILLANE_GUI_TESTS_ON_X11
/** The test pointer's window has no native window, so a cursor shown in it
    is an X error, which Xlib's own handler would end the process for. JUCE
    installs no handler inside a plug-in; a host reports the error and goes
    on, and so do the tests. */
class XErrorsReported : public ::testing::Environment
{
public:
    void SetUp() override
    {
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    }
};

[[maybe_unused]] auto* const xErrors = ::testing::AddGlobalTestEnvironment (new XErrorsReported);
#endif
} // namespace

ScopedTemporaryHome::ScopedTemporaryHome() : folder (quillane::testsupport::toJuceFile (profile.root())) {}

juce::File ScopedTemporaryHome::getAppDataFolder() const
{
    return quillane::testsupport::toJuceFile (profile.appData());
}

juce::File ScopedTemporaryHome::getSettingsFile() const
{
    return getAppDataFolder().getChildFile ("ZorlaAudio").getChildFile ("Quillane.settings");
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
    const auto folder = quillane::testsupport::environmentVariable ("QUILLANE_GUI_SNAPSHOT_DIR");
    if (! folder.has_value() || folder->empty())
        return;

    const auto file = juce::File (juce::String::fromUTF8 (folder->c_str())).getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace guitest
