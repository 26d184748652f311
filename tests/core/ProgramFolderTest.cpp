/*
 * Checks that neither a developer identifier nor a program name can lead the program files out of
 * their folder. The first test builds bare processors with awkward identifiers and inspects the
 * folders they make; the second asks a full processor for file names only. Both rely on the
 * fixture's temporary application-data folder.
 */
#include "ProgramTestSupport.h"

namespace
{
using coretest::ProgramTest;

/** The processor base alone, with any developer identifier. */
class BareProcessor : public gin::Processor
{
public:
    explicit BareProcessor (const juce::String& devId) : gin::Processor (BusesProperties(), optionsWith (devId)) {}

    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using gin::Processor::processBlock;
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }

private:
    // Static because it runs for the base class's constructor argument, before this object's own
    // part exists.
    static gin::ProcessorOptions optionsWith (const juce::String& devId)
    {
        gin::ProcessorOptions options;
        options.pluginName = "Quillane";
        options.devId = devId;
        return options;
    }
};

TEST_F (ProgramTest, TheProgramFolderStaysInsideTheApplicationDataFolder)
{
    const auto appData = appDataFolder.appData();
    const char* devIds[] {
        "com.example.www", "..", ".",   "...",         "../../escape",     "a/../../b", "/etc", "~", "~/x",
        "~root",           "",   "   ", "C:\\Windows", "\\\\server\\share"
    };

    for (const auto* devId : devIds)
    {
        SCOPED_TRACE (juce::String ("devId \"") + devId + "\"");
        BareProcessor bare (devId);
        const auto folder = bare.getProgramDirectory();

        EXPECT_TRUE (folder.isDirectory());
        EXPECT_EQ (folder.getFileName(), "programs");
        EXPECT_EQ (folder.getParentDirectory().getFileName(), "Quillane");
        // Three levels up from "programs" must be the application-data folder, so each identifier
        // has to end up as exactly one folder name. If "a/../../b" were used as a path, the depth
        // would differ.
        EXPECT_EQ (folder.getParentDirectory().getParentDirectory().getParentDirectory(), appData);
    }
    // An ordinary identifier is used unchanged as the folder name.
    EXPECT_EQ (appData.getChildFile ("com.example.www").getChildFile ("Quillane").getChildFile ("programs"),
               BareProcessor ("com.example.www").getProgramDirectory());

    // Nothing was made beside the application-data folder (which may lie
    // some levels down, as in a Windows profile's "AppData\Roaming").
    for (const auto& entry : appDataFolder.home().findChildFiles (juce::File::findFilesAndDirectories, true))
        EXPECT_TRUE (entry == appData || entry.isAChildOf (appData) || appData.isAChildOf (entry))
            << entry.getFullPathName();
}

TEST_F (ProgramTest, ProgramNamesAreCleanedIntoFileNamesInsideTheFolder)
{
    auto& p = makeProcessor();
    // Slashes, backslashes, colons, quotes, "#" and "?" are dropped, while dots, spaces and tildes
    // stay. Thus "../../x" loses its two slashes and becomes "....x", and ".xml" follows. The cut
    // to 128 characters applies before the extension, so the longest name here has 132.
    const std::pair<juce::String, juce::String> cases[] {
        { "a/b:c", "abc.xml" },
        { "Warm \"Pad\" #2?", "Warm Pad 2.xml" },
        { "..", "...xml" },
        { "../../x", "....x.xml" },
        { "~", "~.xml" },
        { "~root", "~root.xml" },
        { "C:\\evil", "Cevil.xml" },
        { juce::String::repeatedString ("a", 300), juce::String::repeatedString ("a", 128) + ".xml" },
    };

    for (const auto& [name, fileName] : cases)
    {
        const auto file = p.getProgramFile (name);
        EXPECT_EQ (file.getParentDirectory(), programFolder()) << name;
        EXPECT_EQ (file.getFileName(), fileName) << name;
    }
}
} // namespace
