/*
 * Checks how the processor turns the files in its program folder into a numbered list. Each test
 * writes its files first and builds the processor afterwards, then reads the list that processor
 * offers. Index 0 is "Default", the files follow in file-name order from index 1, and 50 further
 * indices come after them. A file that cannot be read as a program still takes an index, with an
 * empty name, and selecting it leaves the current program and its values alone.
 */
#include "ProgramTestSupport.h"

#include "core/ParameterIds.h"

#if JUCE_LINUX || JUCE_MAC
 #include <sys/stat.h>
#endif

namespace
{
using coretest::ProgramTest;

TEST_F (ProgramTest, AnEmptyFolderIsCreatedAndOnlyDefaultIsListed)
{
    // The folder has to be absent here, or the check after makeProcessor could not show that the
    // processor creates it.
    ASSERT_FALSE (programFolder().exists());
    auto& p = makeProcessor();

    EXPECT_TRUE (programFolder().isDirectory());
    // "Default" plus the 50 extra indices, which are there even without a file.
    EXPECT_EQ (p.getNumPrograms(), 51);
    EXPECT_EQ (p.getProgramName (0), "Default");
    EXPECT_EQ (p.getProgramName (1), "----");
    EXPECT_EQ (p.getProgramName (-1), "----");
    EXPECT_EQ (p.getCurrentProgram(), 0);
}

TEST_F (ProgramTest, OnlyXmlFilesDirectlyInTheFolderAreListedSortedIgnoringCase)
{
    writeProgramFile ("b.xml", programText ("bee", {}));
    writeProgramFile ("A.xml", programText ("ay", {}));
    writeProgramFile ("x.txt", programText ("text", {}));
    programFolder().getChildFile ("sub").createDirectory();
    programFolder().getChildFile ("sub").getChildFile ("c.xml").replaceWithText (programText ("nested", {}));
    programFolder().getChildFile ("folder.xml").createDirectory();

    auto& p = makeProcessor();

    // 1 for "Default", 2 files and 50 extra indices; the text file, the nested file and the folder
    // named like a program add nothing.
    EXPECT_EQ (p.getNumPrograms(), 53);
    EXPECT_EQ (p.getProgramName (1), "ay");
    EXPECT_EQ (p.getProgramName (2), "bee");
    EXPECT_EQ (p.getProgramName (3), "----");
}

TEST_F (ProgramTest, HundredsOfFilesAmongBrokenOnesAreAllListedInOrder)
{
    constexpr int programCount = 300;
    // Three digits make file-name order equal number order even when compared character by
    // character, where p10 would come before p2. The broken files begin with q and so land behind
    // all 300 programs.
    for (int i = 0; i < programCount; ++i)
        writeProgramFile ("p" + juce::String (i).paddedLeft ('0', 3) + ".xml",
                          programText ("Program " + juce::String (i), { { "global_mix", (float) i / programCount } }));
    for (int i = 0; i < 30; ++i)
        writeProgramFile ("q" + juce::String (i) + ".xml", "<state name=\"broken " + juce::String (i));

    auto& p = makeProcessor();

    EXPECT_EQ (p.getNumPrograms(), 1 + programCount + 30 + 50);
    for (int i = 0; i < programCount; ++i)
        ASSERT_EQ (p.getProgramName (1 + i), "Program " + juce::String (i));

    // Index 151 is p150.xml, whose mix is 150 / 300 = 0.5.
    p.setCurrentProgram (1 + 150);
    EXPECT_EQ (p.getCurrentProgram(), 151);
    EXPECT_FLOAT_EQ (plainValue (globalMixId), 0.5f);
}

TEST_F (ProgramTest, BrokenAndHostileFilesAreListedNamelessAndNeverSelected)
{
    // A file that an external entity would pull into a program name.
    const auto secret = appDataFolder.home().getChildFile ("secret.txt");
    secret.replaceWithText ("TOPSECRET");

    // A usable mix of 0.25, so that a file accepted by mistake would show in the checks below,
    // which expect the default of 1.
    const juce::String body = "<param uid=\"global_mix\" val=\"0.25\"/></state>";
    writeProgramFile ("entities.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE state [<!ENTITY secret SYSTEM \"file://"
                                          + secret.getFullPathName() + "\">]>\n<state name=\"&secret;\">" + body);

    // Each entity holds ten of the one before, so lol9 would expand to 10^9 copies of "lol", 3
    // billion characters.
    juce::String laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE state [<!ENTITY lol0 \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs << "<!ENTITY lol" << i << " \"" << juce::String::repeatedString ("&lol" + juce::String (i - 1) + ";", 10)
               << "\">";
    writeProgramFile ("laughs.xml", laughs + "]>\n<state name=\"&lol9;\">" + body);

    // Two megabytes of an otherwise valid program.
    writeProgramFile ("huge.xml", "<state name=\"huge\">"
                                      + juce::String::repeatedString ("<param uid=\"global_mix\" val=\"0.25\"/>", 60000)
                                      + "</state>");

    writeProgramFile ("notxml.xml", "this is { not xml");
    writeProgramFile ("empty.xml", "");
    juce::MemoryBlock bytes;
    for (int i = 0; i < 4096; ++i)
    {
        const auto byte = (char) (i * 37);
        bytes.append (&byte, 1);
    }
    programFolder().getChildFile ("binary.xml").replaceWithData (bytes.getData(), bytes.getSize());
    writeProgramFile ("truncated.xml", "<state name=\"cut\"><param uid=\"global_mix\" val=\"0.5\"");
#if JUCE_LINUX || JUCE_MAC
    // Opening a pipe would wait for a writer forever.
    ASSERT_EQ (mkfifo (programFolder().getChildFile ("pipe.xml").getFullPathName().toRawUTF8(), 0600), 0);
#endif
    writeProgramFile ("zz_noname.xml", "<state>" + body);

    auto& p = makeProcessor();
    watchChanges();

    // Sorted: binary, empty, entities, huge, laughs, notxml, (pipe), truncated, zz_noname.
    const int listed = p.getNumPrograms() - 50 - 1;
    // Eight files without the pipe. The last index is taken from the count because the pipe can
    // shift the files that sort after it.
    ASSERT_GE (listed, 8);
    for (int index = 1; index <= listed; ++index)
    {
        SCOPED_TRACE (index);
        EXPECT_FALSE (p.getProgramName (index).contains ("TOPSECRET"));
        EXPECT_FALSE (p.getProgramName (index).contains ("lol"));
        // The last file is the valid one; it is selected only after the reports have been checked.
        if (index == listed)
            break;

        p.setCurrentProgram (index);
        EXPECT_EQ (p.getCurrentProgram(), 0);
        EXPECT_EQ (plainValue (globalMixId), 1.0f);
    }
    // These six sort before the pipe, so their indices are the same with or without it.
    for (int index : { 1, 2, 3, 4, 5, 6 })
        EXPECT_EQ (p.getProgramName (index), "") << index;

    flush();
    EXPECT_EQ (changes.hostDisplayUpdates, 0);
    EXPECT_EQ (changes.changeMessages, 0);

    // A well-formed file without a name is an ordinary, nameless program.
    EXPECT_EQ (p.getProgramName (listed), "");
    p.setCurrentProgram (listed);
    EXPECT_EQ (p.getCurrentProgram(), listed);
    EXPECT_EQ (plainValue (globalMixId), 0.25f);
}
} // namespace
