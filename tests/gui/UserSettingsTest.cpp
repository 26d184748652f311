/*
 * Exercises the settings file on the real file system, inside a temporary home. A typical test
 * puts something at the settings path, changes a value through UserSettings, and then compares
 * what UserSettings reports with what is on disk. The two can differ, because values that cannot
 * be written stay in memory until a later write succeeds. That memory belongs to the process, so
 * the tests that fill it also let it drain into a file before they end a round. The last tests let
 * threads and processes compete for the file, and let another process hold its lock.
 */
#include "GuiTestSupport.h"
#include "SettingsWriter.h"

#include "gui/toolkit/UserSettings.h"
#include "tests/support/JuceFiles.h"
#include "tests/support/PathSnapshot.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SettingsLockHolder.h"
#include "tests/support/SettingsTexts.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

#include <chrono>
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
    // Ends the test unless the system's own answer lies inside the temporary home, so the write
    // below cannot reach the user's real settings.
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
    // An absolute path takes precedence over the configuration folder in the home.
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
    // Writing the scale adds that one key and no defaults for others.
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
    // Being in range is not enough: 1.3 lies between two scales and gives 1.0. Spaces around 2.5
    // are ignored, and "4" counts as 4.0. Texts such as "nan", "inf", "1e308" and "0x2" are ones
    // that a general number parser like strtod accepts, so they need to be refused separately.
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
    // Asks UserSettings and not the file, because the broken text still at the path is not written
    // over and the value is kept in memory.
    EXPECT_EQ (UserSettings::read().getValue ("ScaleFactor"), "1.0");
}

TEST_F (UserSettingsFile, RefusesADocumentTypeDeclaration)
{
    const auto secret = home.getFolder().getChildFile ("secret.txt");
    // A valid scale on purpose: if the entity were expanded, the scale would read as 2.0, and the
    // 1.0 expected below would fail.
    secret.replaceWithText ("2.0");
    home.getSettingsFile().getParentDirectory().createDirectory();
    home.getSettingsFile().replaceWithText ("<?xml version=\"1.0\"?>\n"
                                            "<!DOCTYPE PROPERTIES [ <!ENTITY s SYSTEM \""
                                            + secret.getFullPathName()
                                            + "\"> ]>\n<PROPERTIES><VALUE name=\"ScaleFactor\" val=\"&s;\"/>"
                                              "<VALUE name=\"lowColour\" val=\"ff000000\"/></PROPERTIES>");

    // The whole document is refused, including lowColour, which does not use the entity.
    EXPECT_EQ (UserSettings::read().getAllProperties().size(), 0);
    EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 1.0);
}

TEST_F (UserSettingsFile, AWriteKeepsTheOtherKeys)
{
    juce::StringPairArray keys;
    keys.set ("lowColour", "ff992222");
    keys.set ("highColour", "fff95c5c");
    // A key UserSettings has no use for itself, with characters that must be escaped in XML and
    // come back unchanged.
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
    // Binary mode keeps the byte count exact on every platform. The temporary stream closes at the
    // end of the statement, so the file is complete when the caller goes on.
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
    // Valid settings by themselves, so a case built on them is refused for what is added: 2 << 20
    // = 2,097,152 spaces in one, a document type in the other.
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
            { "a link to a folder",
              [] (auto& path) {
                  // The target gets a name derived from the path, so the end of each round can
                  // remove it without knowing which case made it.
                  std::filesystem::create_directory (path.string() + ".target");
                  std::filesystem::create_directory_symlink (path.string() + ".target", path);
              } },
            { "a pipe", [] (auto& path) { ASSERT_EQ (::mkfifo (path.c_str(), 0600), 0); } },
            { "a link to /dev/zero", [] (auto& path) { std::filesystem::create_symlink ("/dev/zero", path); } },
            { "a link to a pipe", [] (auto& path) {
                 // Nobody writes to this pipe, so a plain blocking open for reading would wait
                 // without end and hang the test.
                 ASSERT_EQ (::mkfifo ((path.string() + ".target").c_str(), 0600), 0);
                 std::filesystem::create_symlink (path.string() + ".target", path);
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
        // The file is unchanged, so this 2.0 can come only from memory.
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
        // The kept ScaleFactor and the new key. The lowColour that some of the cases had in their
        // file must not come along.
        EXPECT_EQ (written->getNumChildElements(), 2);

        // And nothing stale stays in memory.
        juce::StringPairArray stored;
        // Differs from the 2.0 that was held in memory, so a leftover would show in the next read.
        stored.set ("ScaleFactor", "1.5");
        home.writeSettings (stored);
        EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 1.5);
        std::filesystem::remove_all (path);
        std::filesystem::remove_all (path.string() + ".target");
    }
}

// Parses the file directly, past UserSettings, so a value that is still waiting in memory does not
// pass for a written one. The texts in brackets tell a missing or broken document from a missing
// key when an expectation fails.
juce::String valueInFile (const juce::File& file, const juce::String& key)
{
    const auto xml = juce::parseXML (file);
    if (xml == nullptr)
        return "(no document)";
    for (const auto* element : xml->getChildWithTagNameIterator ("VALUE"))
        if (element->getStringAttribute ("name") == key)
            return element->getStringAttribute ("val");
    return "(no key)";
}

// A write the reader would then refuse would lock every value out for good:
// it is not made, and the values wait in memory.
TEST_F (UserSettingsFile, WritesNothingItWouldRefuseToReadAndKeepsTheValuesInMemory)
{
    // Gives each key its own name, k0, k1 and so on, so that the number of keys read back equals
    // the count asked for.
    const auto manyKeys = [] (int count) {
        std::string text = "<PROPERTIES>";
        for (int key = 0; key < count; ++key)
            text += "<VALUE name=\"k" + std::to_string (key) + "\" val=\"1\"/>";
        return text + "</PROPERTIES>";
    };
    struct Case
    {
        const char* what;
        std::string file;
        int keysRead;
        juce::String otherValue; // set with the scale
    };
    // Each file is acceptable as it stands, and only the change makes it unwritable. With 8192
    // keys present, adding the scale and the other value would make 8194. The character with code
    // 1 is not allowed in XML 1.0, not even as a character reference.
    const Case cases[] {
        { "a file just under the size limit that the layout takes over it",
          quillane::testsupport::settingsJustUnderTheSizeLimit ("2.0"), 7002, "plain" },
        { "as many keys as a document may hold", manyKeys (8192), 8192, "plain" },
        { "a value that XML cannot carry", "<PROPERTIES/>", 0, juce::String ("a") + juce::juce_wchar (1) + "b" },
    };

    const auto path = std::filesystem::path (home.getSettingsFile().getFullPathName().toStdString());
    std::filesystem::create_directories (path.parent_path());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        writeText (path, c.file);
        // Shows that the later refusal concerns the write: a file that could not even be read
        // would be left alone for that reason already.
        ASSERT_EQ (UserSettings::read().getAllProperties().size(), c.keysRead) << "the file as it is is read";
        const auto before = quillane::testsupport::snapshotOf (path);

        UserSettings::update ([&c] (juce::PropertySet& keys) {
            keys.setValue ("other", c.otherValue);
            return true;
        });
        UserSettings::writeUserScale (1.5);
        EXPECT_EQ (quillane::testsupport::snapshotOf (path), before);
        EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 1.5);
        EXPECT_EQ (UserSettings::read().getValue ("other"), c.otherValue);
        // The result speaks of the lock alone, so it is true here although both values are still
        // held in memory.
        EXPECT_TRUE (UserSettings::writeValuesWaitingForTheLock()) << "nothing waits for the lock";

        // With the file gone, the kept values go into a new one.
        std::filesystem::remove (path);
        // Replacing the other value also takes out the character XML cannot carry, without which
        // the third case would still be unwritable.
        UserSettings::update ([] (juce::PropertySet& keys) {
            keys.setValue ("other", "plain");
            return true;
        });
        EXPECT_EQ (valueInFile (home.getSettingsFile(), "ScaleFactor"), "1.5");
        std::filesystem::remove (path);
    }
}

#if ! JUCE_WINDOWS
// A link at the settings path (to a file kept with the user's other
// settings, say) is written through and stays a link.
TEST_F (UserSettingsFile, ALinkToAFileIsWrittenThroughAndStaysALink)
{
    const auto path = std::filesystem::path (home.getSettingsFile().getFullPathName().toStdString());
    const auto folder = path.parent_path();
    // A sibling of the settings folder, so that "../elsewhere" in the relative case resolves to
    // it. A relative link is resolved from the folder that holds it, not from the working
    // directory.
    const auto elsewhere = folder.parent_path() / "elsewhere";
    struct Case
    {
        const char* what;
        std::filesystem::path linkTarget; // as written into the link
        std::filesystem::path holder; // the file that then holds the values
        std::filesystem::path nextLink; // a second link on the way
    };
    const Case cases[] {
        { "an absolute link", elsewhere / "kept.settings", elsewhere / "kept.settings", {} },
        { "a relative link", "../elsewhere/kept.settings", elsewhere / "kept.settings", {} },
        { "a link to a link", folder / "next.settings", elsewhere / "kept.settings", folder / "next.settings" },
    };

    std::filesystem::create_directories (folder);
    std::filesystem::create_directories (elsewhere);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        writeText (elsewhere / "kept.settings",
                   "<PROPERTIES><VALUE name=\"lowColour\" val=\"ff992222\"/></PROPERTIES>");
        // An empty path means that the case has no second link.
        if (! c.nextLink.empty())
            std::filesystem::create_symlink (elsewhere / "kept.settings", c.nextLink);
        std::filesystem::create_symlink (c.linkTarget, path);

        UserSettings::writeUserScale (2.5);

        // Saving by renaming a new file over the path would turn the link into a plain file, while
        // every value would still read back correctly.
        ASSERT_TRUE (std::filesystem::is_symlink (path));
        // Compares the text stored in the link, so a relative link has to stay relative.
        EXPECT_EQ (std::filesystem::read_symlink (path), c.linkTarget);
        if (! c.nextLink.empty())
        {
            EXPECT_TRUE (std::filesystem::is_symlink (c.nextLink));
        }
        const auto holder = quillane::testsupport::toJuceFile (c.holder);
        EXPECT_EQ (valueInFile (holder, "ScaleFactor"), "2.5");
        // The old key survives only if the linked file was read before it was written.
        EXPECT_EQ (valueInFile (holder, "lowColour"), "ff992222");
        EXPECT_TRUE (UserSettings::writeValuesWaitingForTheLock());
        // Creating a link fails where something already exists, so the path has to be free for the
        // next round. An empty nextLink names nothing, and removing it has no effect.
        std::filesystem::remove (path);
        std::filesystem::remove (c.nextLink);
    }

    // A link to nothing is never followed (no file appears where it points):
    // the settings replace the link, as a file of their own.
    const auto nowhere = elsewhere / "nowhere.settings";
    std::filesystem::create_symlink (nowhere, path);
    UserSettings::writeUserScale (3.0);
    // symlink_status does not follow links, so anything at that place would be noticed, even
    // another dangling link.
    EXPECT_FALSE (std::filesystem::exists (std::filesystem::symlink_status (nowhere)));
    EXPECT_FALSE (std::filesystem::is_symlink (path));
    EXPECT_EQ (valueInFile (home.getSettingsFile(), "ScaleFactor"), "3.0");
}
#endif

#if ! JUCE_WINDOWS
TEST_F (UserSettingsFile, TheLockFileIsOpenedNeitherThroughALinkNorAsAPipe)
{
    struct Case
    {
        const char* what;
        Placement place;
    };
    // Would come into being if the lock file were created through the link.
    const auto outside = std::filesystem::path (home.getFolder().getFullPathName().toStdString()) / "outside";
    const Case cases[] {
        { "a link to a file that does not exist",
          [&] (auto& path) { std::filesystem::create_symlink (outside, path); } },
        { "a pipe", [] (auto& path) { ASSERT_EQ (::mkfifo (path.c_str(), 0600), 0); } },
    };

    // The lock file lies beside the settings file and shares its name, with the extension "lock".
    const auto lock = std::filesystem::path (
        home.getSettingsFile().withFileExtension ("lock").getFullPathName().toStdString());
    std::filesystem::create_directories (lock.parent_path());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.place (lock);
        const auto before = quillane::testsupport::snapshotOf (lock);

        UserSettings::writeUserScale (2.0);
        // The new value has to be available even without a usable lock. The test leaves open
        // whether it comes from the file or from memory.
        EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 2.0);
        EXPECT_EQ (quillane::testsupport::snapshotOf (lock), before);
        EXPECT_FALSE (std::filesystem::exists (outside));
        std::filesystem::remove (lock);
    }
}
#endif

using guitest::writeOwnKey;

/** The program a test starts as another process on the settings file. */
juce::File settingsWriter()
{
#if JUCE_WINDOWS
    constexpr const char* name = "quillane_settings_writer.exe";
#else
    constexpr const char* name = "quillane_settings_writer";
#endif
    // The helper program is expected in the same folder as the running test program.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile (name);
}

TEST_F (UserSettingsFile, ConcurrentInstancesDoNotLoseEachOthersKeys)
{
    constexpr int rounds = 40;
    std::vector<std::thread> writers;
    // Each thread has its own key, and takes w by value because the loop goes on changing it while
    // the thread runs.
    for (int w = 0; w < 4; ++w)
        writers.emplace_back ([w] { writeOwnKey ("thread" + juce::String (w), rounds); });
    // All writers have to end before the file is judged, and destroying a thread that was not
    // joined would terminate the program.
    for (auto& writer : writers)
        writer.join();

    const auto stored = UserSettings::read();
    // A writer that saved from an outdated copy of the file would put back an older number under
    // another thread's key, and that key could end below 40.
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ (stored.getIntValue ("thread" + juce::String (w)), rounds) << w;
}

TEST_F (UserSettingsFile, ConcurrentProcessesDoNotLoseEachOthersKeys)
{
    constexpr int rounds = 40;
#if JUCE_WINDOWS
    const auto writer = settingsWriter();
    ASSERT_TRUE (writer.existsAsFile()) << writer.getFullPathName();
    // Windows has no fork, so a separate program does there what the forked child does on the
    // other platforms.
    juce::ChildProcess child;
    ASSERT_TRUE (
        child.start (juce::StringArray { writer.getFullPathName(), "write", "child", juce::String (rounds) }, 0));

    // Runs between the start of the child and the wait for it, so that the two processes write at
    // the same time.
    writeOwnKey ("parent", rounds);
    // Waits at most a minute, so a child stuck on the lock fails the test instead of blocking it.
    ASSERT_TRUE (child.waitForProcessToFinish (60000));
    ASSERT_EQ (child.getExitCode(), 0u);
#else
    const auto child = ::fork();
    ASSERT_GE (child, 0);
    // The child is a copy of the whole test program. It leaves through _exit, so it neither goes
    // on with the checks below nor runs the fixture's destructors or exit handlers, which are the
    // parent's business.
    if (child == 0)
    {
        writeOwnKey ("child", rounds);
        ::_exit (0);
    }

    writeOwnKey ("parent", rounds);
    int status = 0;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    // A child that crashed or reported an error must not pass for one that finished its rounds.
    ASSERT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);
#endif

    const auto stored = UserSettings::read();
    EXPECT_EQ (stored.getIntValue ("parent"), rounds);
    EXPECT_EQ (stored.getIntValue ("child"), rounds);
}

// Another process holding the lock (another host whose write hangs, say)
// costs this one a short wait in all, not one per access: the old wait of
// 2 s for each made twenty accesses take 40 s. Values are read from the file
// meanwhile, kept in memory, and written once the lock is free.
TEST_F (UserSettingsFile, ALockHeldByAnotherProcessCostsLittleWaitingInAllAndLosesNoValue)
{
    juce::StringPairArray stored;
    stored.set ("ScaleFactor", "2.0");
    // Stored before the lock is taken, so that there is a value on disk to read while writing is
    // blocked.
    home.writeSettings (stored);
    const auto path = std::filesystem::path (home.getSettingsFile().getFullPathName().toStdString());
    const auto before = quillane::testsupport::snapshotOf (path);

    quillane::testsupport::SettingsLockHolder holder (settingsWriter(), home.getFolder().getChildFile ("lock-held"));
    // If the other process did not hold the lock, the time limit below would be met without
    // proving anything.
    ASSERT_TRUE (holder.holds());

    // The steady clock is not affected by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    // Nothing is held in memory yet, so this value comes from the file and reading it has to work
    // without the lock.
    EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 2.0);
    for (int i = 0; i < 9; ++i)
    {
        // The value alternates, so each round brings a real change. The last index is 8, which is
        // even, so 3.0 is the value that has to win.
        UserSettings::writeUserScale (i % 2 == 0 ? 3.0 : 1.5);
        UserSettings::readUserScale();
    }
    UserSettings::update ([] (juce::PropertySet& keys) {
        keys.setValue ("lowColour", "ff992222");
        return true;
    });
    // The limit covers twenty accesses together: the first read, nine writes with a read after
    // each, and the update.
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (2));

    EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 3.0);
    // Reading combines the file with the values in memory, which the unchanged snapshot below
    // shows have not reached the disk.
    EXPECT_EQ (UserSettings::read().getValue ("lowColour"), "ff992222");
    EXPECT_EQ (quillane::testsupport::snapshotOf (path), before);
    // False tells the caller that values are still waiting, so it can try again later.
    EXPECT_FALSE (UserSettings::writeValuesWaitingForTheLock());

    ASSERT_TRUE (holder.release());
    // The waiting values are written by this call itself, without another change to set it off.
    EXPECT_TRUE (UserSettings::writeValuesWaitingForTheLock());
    // Of the nine scales set meanwhile, the last one arrives, together with the colour from the
    // separate update.
    EXPECT_EQ (valueInFile (home.getSettingsFile(), "ScaleFactor"), "3.0");
    EXPECT_EQ (valueInFile (home.getSettingsFile(), "lowColour"), "ff992222");
}
} // namespace
