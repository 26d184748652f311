#include "GuiTestSupport.h"
#include "SettingsWriter.h"

#include "gui/toolkit/UserSettings.h"
#include "tests/support/JuceFiles.h"
#include "tests/support/PathSnapshot.h"
#include "tests/support/ScopedEnvironment.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace
{
struct UserSettingsFile : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    guitest::ScopedTemporaryHome home;
};

#if JUCE_WINDOWS
TEST_F (UserSettingsFile, LivesInTheRoamingApplicationDataFolderOfTheUser)
{
    const auto roaming = quillane::testsupport::toJuceFile (quillane::testsupport::knownRoamingAppDataFolder());
    ASSERT_EQ (roaming, home.getFolder().getChildFile ("AppData").getChildFile ("Roaming"));
    const auto expected = roaming.getChildFile ("ZorlaAudio").getChildFile ("Quillane.settings");
    EXPECT_EQ (UserSettings::getSettingsFile(), expected);

    // The folder is made by the first write, and the value read back from it.
    EXPECT_FALSE (expected.getParentDirectory().exists());
    UserSettings::writeUserScale (2.5);
    EXPECT_TRUE (expected.existsAsFile());
    EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 2.5);
}
#else
TEST_F (UserSettingsFile, LivesInTheConfigurationFolderOfTheHome)
{
    using quillane::testsupport::setEnvironmentVariable;
    EXPECT_EQ (UserSettings::getSettingsFile(), home.getSettingsFile());

    const auto configHome = home.getFolder().getChildFile ("elsewhere");
    setEnvironmentVariable ("XDG_CONFIG_HOME", configHome.getFullPathName().toStdString());
    EXPECT_EQ (UserSettings::getSettingsFile(), configHome.getChildFile ("ZorlaAudio/Quillane.settings"));

    // A relative XDG_CONFIG_HOME is invalid and ignored, and so is none.
    for (const auto& configHomeValue : { std::optional<std::string> ("relative/path"), std::optional<std::string>() })
    {
        setEnvironmentVariable ("XDG_CONFIG_HOME", configHomeValue);
        EXPECT_EQ (UserSettings::getSettingsFile(), home.getSettingsFile());
    }
}
#endif

TEST_F (UserSettingsFile, IsWrittenInJuceXmlPropertiesFormat)
{
    UserSettings::writeUserScale (1.5);

    const auto xml = juce::parseXML (home.getSettingsFile().loadFileAsString());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PROPERTIES");
    ASSERT_EQ (xml->getNumChildElements(), 1);
    const auto* value = xml->getChildElement (0);
    EXPECT_EQ (value->getTagName(), "VALUE");
    EXPECT_EQ (value->getStringAttribute ("name"), "ScaleFactor");
    EXPECT_EQ (value->getStringAttribute ("val"), "1.5");

    // JUCE's own properties file reads it back.
    juce::PropertiesFile juceFile (home.getSettingsFile(), UserSettings::makeSettingsOptions());
    EXPECT_DOUBLE_EQ (juceFile.getDoubleValue ("ScaleFactor"), 1.5);
}

TEST_F (UserSettingsFile, UsesOnlyAStoredScaleThatIsOneOfTheEightScales)
{
    struct Case
    {
        const char* stored;
        double expected;
    };
    const Case cases[] {
        { "0.5", 0.5 }, { "1.0", 1.0 }, { "1.5", 1.5 }, { "4", 4.0 },   { " 2.5 ", 2.5 },
        { "1.3", 1.0 }, { "0", 1.0 },   { "-2", 1.0 },  { "4.5", 1.0 }, { "1e308", 1.0 },
        { "nan", 1.0 }, { "inf", 1.0 }, { "", 1.0 },    { "abc", 1.0 }, { "0x2", 1.0 },
    };

    for (const auto& c : cases)
    {
        juce::StringPairArray keys;
        keys.set ("ScaleFactor", c.stored);
        home.writeSettings (keys);
        EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), c.expected) << '"' << c.stored << '"';
    }

    home.getSettingsFile().deleteFile();
    EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 1.0);

    home.getSettingsFile().replaceWithText ("not xml at all <<<");
    EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 1.0);

    // A value that is no scale is not stored either.
    UserSettings::writeUserScale (7.0);
    EXPECT_EQ (UserSettings::read().getValue ("ScaleFactor"), "1.0");
}

TEST_F (UserSettingsFile, RefusesADocumentTypeDeclaration)
{
    const auto secret = home.getFolder().getChildFile ("secret.txt");
    secret.replaceWithText ("2.0");
    home.getSettingsFile().getParentDirectory().createDirectory();
    home.getSettingsFile().replaceWithText ("<?xml version=\"1.0\"?>\n"
                                            "<!DOCTYPE PROPERTIES [ <!ENTITY s SYSTEM \""
                                            + secret.getFullPathName()
                                            + "\"> ]>\n<PROPERTIES><VALUE name=\"ScaleFactor\" val=\"&s;\"/>"
                                              "<VALUE name=\"lowColour\" val=\"ff000000\"/></PROPERTIES>");

    EXPECT_EQ (UserSettings::read().getAllProperties().size(), 0);
    EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 1.0);
}

TEST_F (UserSettingsFile, AWriteKeepsTheOtherKeys)
{
    juce::StringPairArray keys;
    keys.set ("lowColour", "ff992222");
    keys.set ("highColour", "fff95c5c");
    keys.set ("someoneElse", "<kept/>");
    home.writeSettings (keys);

    UserSettings::writeUserScale (2.0);

    auto stored = UserSettings::read();
    EXPECT_EQ (stored.getValue ("ScaleFactor"), "2.0");
    EXPECT_EQ (stored.getValue ("lowColour"), "ff992222");
    EXPECT_EQ (stored.getValue ("highColour"), "fff95c5c");
    EXPECT_EQ (stored.getValue ("someoneElse"), "<kept/>");
}

/** Puts something at a path: the settings file's or its lock file's. */
using Placement = std::function<void (const std::filesystem::path&)>;

void writeText (const std::filesystem::path& path, const std::string& text)
{
    std::ofstream (path, std::ios::binary) << text;
}

// What the settings cannot take in is neither waited on nor written over:
// the values set meanwhile stay in memory, and go into the next file that
// can be written.
TEST_F (UserSettingsFile, AFileItCannotTakeInIsLeftAloneAndNewValuesAreKeptInMemory)
{
    struct Case
    {
        const char* what;
        Placement place;
    };
    const std::string keys = "<PROPERTIES><VALUE name=\"lowColour\" val=\"ff992222\"/></PROPERTIES>";
    const Case cases[]
    {
        { "too large", [&] (auto& path) { writeText (path, keys + std::string (2 << 20, ' ')); } },
            { "not XML", [] (auto& path) { writeText (path, "this is not xml <<<"); } },
            { "another document",
              [] (auto& path) { writeText (path, "<OTHER><VALUE name=\"a\" val=\"b\"/></OTHER>"); } },
            { "a document type", [&] (auto& path) { writeText (path, "<!DOCTYPE PROPERTIES []>" + keys); } },
            { "a folder", [] (auto& path) { std::filesystem::create_directory (path); } },
#if ! JUCE_WINDOWS
            { "a pipe", [] (auto& path) { ASSERT_EQ (::mkfifo (path.c_str(), 0600), 0); } },
            { "a link to /dev/zero", [] (auto& path) { std::filesystem::create_symlink ("/dev/zero", path); } },
            { "a link to a pipe", [] (auto& path) {
                 ASSERT_EQ (::mkfifo ((path.string() + ".pipe").c_str(), 0600), 0);
                 std::filesystem::create_symlink (path.string() + ".pipe", path);
             } },
#endif
    };

    const auto path = std::filesystem::path (home.getSettingsFile().getFullPathName().toStdString());
    std::filesystem::create_directories (path.parent_path());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.place (path);
        const auto before = quillane::testsupport::snapshotOf (path);

        UserSettings::writeUserScale (2.0);
        EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 2.0);
        EXPECT_EQ (quillane::testsupport::snapshotOf (path), before);

        // Once the way is free the kept value is written with the next change.
        std::filesystem::remove_all (path);
        UserSettings::update ([] (juce::PropertySet& stored) {
            stored.setValue ("other", 1);
            return true;
        });
        const auto written = juce::parseXML (home.getSettingsFile());
        ASSERT_NE (written, nullptr);
        EXPECT_EQ (written->getNumChildElements(), 2);

        // And nothing stale stays in memory.
        juce::StringPairArray stored;
        stored.set ("ScaleFactor", "1.5");
        home.writeSettings (stored);
        EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 1.5);
        std::filesystem::remove_all (path);
        std::filesystem::remove (path.string() + ".pipe");
    }
}

#if ! JUCE_WINDOWS
TEST_F (UserSettingsFile, TheLockFileIsOpenedNeitherThroughALinkNorAsAPipe)
{
    struct Case
    {
        const char* what;
        Placement place;
    };
    const auto outside = std::filesystem::path (home.getFolder().getFullPathName().toStdString()) / "outside";
    const Case cases[] {
        { "a link to a file that does not exist",
          [&] (auto& path) { std::filesystem::create_symlink (outside, path); } },
        { "a pipe", [] (auto& path) { ASSERT_EQ (::mkfifo (path.c_str(), 0600), 0); } },
    };

    const auto lock = std::filesystem::path (
        home.getSettingsFile().withFileExtension ("lock").getFullPathName().toStdString());
    std::filesystem::create_directories (lock.parent_path());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.place (lock);
        const auto before = quillane::testsupport::snapshotOf (lock);

        UserSettings::writeUserScale (2.0);
        EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 2.0);
        EXPECT_EQ (quillane::testsupport::snapshotOf (lock), before);
        EXPECT_FALSE (std::filesystem::exists (outside));
        std::filesystem::remove (lock);
    }
}
#endif

using guitest::writeOwnKey;

TEST_F (UserSettingsFile, ConcurrentInstancesDoNotLoseEachOthersKeys)
{
    constexpr int rounds = 40;
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back ([w] { writeOwnKey ("thread" + juce::String (w), rounds); });
    for (auto& writer : writers)
        writer.join();

    const auto stored = UserSettings::read();
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ (stored.getIntValue ("thread" + juce::String (w)), rounds) << w;
}

TEST_F (UserSettingsFile, ConcurrentProcessesDoNotLoseEachOthersKeys)
{
    constexpr int rounds = 40;
#if JUCE_WINDOWS
    // The other process is a small writer program beside the test binary.
    const auto writer = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getSiblingFile ("quillane_settings_writer.exe");
    ASSERT_TRUE (writer.existsAsFile()) << writer.getFullPathName();
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { writer.getFullPathName(), "child", juce::String (rounds) }, 0));

    writeOwnKey ("parent", rounds);
    ASSERT_TRUE (child.waitForProcessToFinish (60000));
    ASSERT_EQ (child.getExitCode(), 0u);
#else
    const auto child = ::fork();
    ASSERT_GE (child, 0);
    if (child == 0)
    {
        writeOwnKey ("child", rounds);
        ::_exit (0);
    }

    writeOwnKey ("parent", rounds);
    int status = 0;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    ASSERT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);
#endif

    const auto stored = UserSettings::read();
    EXPECT_EQ (stored.getIntValue ("parent"), rounds);
    EXPECT_EQ (stored.getIntValue ("child"), rounds);
}
} // namespace
