/*
 * Checks that renaming a program rewrites its file under a name made from the new one, and that a
 * refused rename touches nothing. SetUp writes three files that sort into indices 1 to 3, and each
 * test then builds its processor and works mainly on index 2. The tests compare the program list,
 * the folder's contents and the counted reports around changeProgramName. List and folder can
 * part: when the new file cannot be written or the old one cannot be read, the list shows the new
 * name while the old file stays.
 */
#include "ProgramTestSupport.h"

#include "core/ParameterIds.h"

namespace
{
using coretest::ProgramTest;

/** Programs 1 to 3: a user's file named like "Default", the program to
    rename and another program. */
class ProgramRenameTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The skip in the base class only returns from that SetUp. Without this check the files
        // would still be written although the application-data folder was not redirected.
        if (IsSkipped())
            return;

        writeProgramFile ("Default.xml", programText ("Default", { { "global_mix", 0.1f } }));
        writeProgramFile ("Old.xml", programText ("Old", { { "global_mix", 0.25f }, { "band_1_mute", 1.0f } },
                                                  "<state colour=\"red\"/>"));
        writeProgramFile ("Other.xml", programText ("Other", { { "global_mix", 0.75f } }));
    }

    std::vector<juce::String> programNames()
    {
        std::vector<juce::String> names;
        for (int index = 0; index < 4; ++index)
            names.push_back (processor->getProgramName (index));
        return names;
    }
};

struct RenameCase
{
    const char* name;
    bool selectedFirst;
    const char* newName;
    // The file name expected for newName, after characters such as / and : have been dropped.
    const char* newFile;
};

TEST_F (ProgramRenameTest, ARenameRewritesTheWholeProgramUnderItsNewFileName)
{
    const RenameCase cases[] {
        { "listed, never selected", false, "New", "New.xml" },
        { "selected before", true, "New", "New.xml" },
        { "name cleaned into a file name", false, "a/b:c", "abc.xml" },
        { "new name with the same file", false, "O:ld", "Old.xml" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // For the first case this writes the same files again, since gtest has already run SetUp.
        // Later cases depend on it, because the end of the loop deletes the folder.
        SetUp();
        auto& p = makeProcessor();
        if (c.selectedFirst)
            p.setCurrentProgram (2);
        const auto others = std::make_pair (programFolder().getChildFile ("Default.xml").loadFileAsString(),
                                            programFolder().getChildFile ("Other.xml").loadFileAsString());
        // Counting starts after the optional selection, whose own report would otherwise be added
        // to the rename's.
        watchChanges();

        p.changeProgramName (2, c.newName);

        EXPECT_EQ (p.getProgramName (2), c.newName);
        const auto written = juce::parseXML (programFolder().getChildFile (c.newFile));
        ASSERT_NE (written, nullptr);
        EXPECT_EQ (written->getStringAttribute ("name"), c.newName);
        ASSERT_NE (written->getChildByName ("state"), nullptr);
        EXPECT_EQ (written->getChildByName ("state")->getStringAttribute ("colour"), "red");
        std::vector<std::pair<juce::String, double>> params;
        for (auto* param : written->getChildWithTagNameIterator ("param"))
            params.emplace_back (param->getStringAttribute ("uid"), param->getDoubleAttribute ("val"));
        EXPECT_EQ (params,
                   (std::vector<std::pair<juce::String, double>> { { "global_mix", 0.25 }, { "band_1_mute", 1.0 } }));

        const auto contents = folderContents();
        EXPECT_EQ (contents.size(), 3u);
        EXPECT_EQ (contents.count ("Old.xml"), juce::String (c.newFile) == "Old.xml" ? 1u : 0u);
        EXPECT_EQ (contents.at ("Default.xml"), others.first);
        EXPECT_EQ (contents.at ("Other.xml"), others.second);

        flush();
        EXPECT_EQ (changes.hostDisplayUpdates, 1);
        EXPECT_EQ (changes.changeMessages, 1);

        // The program is read from its new file from now on.
        p.setCurrentProgram (c.selectedFirst ? 0 : 2);
        // Selecting the current program is ignored, so a program selected beforehand goes through
        // index 0 to make this call read the file. In the other cases the line above has already
        // read it and this call changes nothing.
        p.setCurrentProgram (2);
        EXPECT_EQ (plainValue (globalMixId), 0.25f);

        makeProcessor();
        // A New.xml left behind would sort before Old.xml, and index 2 would be the wrong program
        // in the next case.
        programFolder().deleteRecursively();
    }
}

TEST_F (ProgramRenameTest, RenamesThatWouldLoseOrShareAFileAreRefused)
{
    const std::pair<int, const char*> cases[] {
        { 0, "Mine" }, // "Default" has no file of its own
        { 0, "Default" }, { 2, "Other" }, // another program's file
        { 2, "Default" }, // the user's file named like "Default"
        { 2, "Later" }, // a file written after the list was made
        { 2, "/:?" }, // nothing left once cleaned
        { 2, "   " },     { 4, "Outside" }, { -1, "Outside" },
    };

    auto& p = makeProcessor();
    // The processor's list does not know this file, so only a look at the folder can tell that the
    // name is taken.
    writeProgramFile ("Later.xml", programText ("Later", {}));
    watchChanges();
    const auto namesBefore = programNames();
    const auto contentsBefore = folderContents();

    for (const auto& [index, newName] : cases)
    {
        SCOPED_TRACE (juce::String (index) + " -> \"" + newName + "\"");
        p.changeProgramName (index, newName);
        EXPECT_EQ (programNames(), namesBefore);
        EXPECT_EQ (folderContents(), contentsBefore);
    }
    flush();
    EXPECT_EQ (changes.hostDisplayUpdates, 0);
    EXPECT_EQ (changes.changeMessages, 0);
}

TEST_F (ProgramRenameTest, WhenTheNewFileCannotBeWrittenTheOldFileStays)
{
    // 248 bytes of name fit a file name, but not the hidden temporary file
    // beside it, so the write fails before anything is replaced.
    const auto longName = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 124);
    // Each character of longName takes two bytes, and with .xml the file name comes to 252 bytes.
    auto& p = makeProcessor();
    const auto contentsBefore = folderContents();

    p.changeProgramName (2, longName);

    EXPECT_EQ (folderContents(), contentsBefore);
    // The list takes the new name although the file still holds the old one, and the program goes
    // on loading from that file.
    EXPECT_EQ (p.getProgramName (2), longName);
    p.setCurrentProgram (2);
    EXPECT_EQ (plainValue (globalMixId), 0.25f);
}

TEST_F (ProgramRenameTest, AnUnreadableProgramOnlyChangesItsName)
{
    // Broken before the processor is built, so index 2 is listed but has no readable content that
    // a rename could carry into a new file.
    programFolder().getChildFile ("Old.xml").replaceWithText ("<state name=\"Old\"><param");
    auto& p = makeProcessor();
    const auto contentsBefore = folderContents();

    p.changeProgramName (2, "Fixed");

    EXPECT_EQ (p.getProgramName (2), "Fixed");
    EXPECT_EQ (folderContents(), contentsBefore);
}
} // namespace
