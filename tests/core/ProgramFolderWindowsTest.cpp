// Where the program folder lies on Windows, and that programs are written
// and read there. Under wine the test's user profile is a temporary one.
#include "ProgramTestSupport.h"

#if JUCE_WINDOWS
 #include "core/ParameterIds.h"
 #include "tests/support/JuceFiles.h"

namespace
{
using coretest::ProgramTest;

TEST_F (ProgramTest, ProgramsLiveInTheRoamingApplicationDataFolderOfTheUser)
{
    const auto roaming = quillane::testsupport::toJuceFile (quillane::testsupport::knownRoamingAppDataFolder());
    ASSERT_EQ (roaming, appDataFolder.home().getChildFile ("AppData").getChildFile ("Roaming"));
    EXPECT_EQ (appDataFolder.appData(), roaming);

    // The folder is made on first use.
    const auto folder =
        roaming.getChildFile ("com.zorla-audio.www").getChildFile ("Quillane").getChildFile ("programs");
    EXPECT_FALSE (folder.exists());
    auto& first = makeProcessor();
    EXPECT_EQ (first.getProgramDirectory(), folder);
    EXPECT_TRUE (folder.isDirectory());

    // A program file there is listed, renamed into a new file there, and read
    // back from it by the next processor.
    writeProgramFile ("Warm.xml", programText ("Warm", { { "global_mix", 0.25f } }));
    auto& second = makeProcessor();
    ASSERT_EQ (second.getProgramName (1), "Warm");
    second.changeProgramName (1, "Warm Wide");
    EXPECT_FALSE (folder.getChildFile ("Warm.xml").exists());
    EXPECT_TRUE (folder.getChildFile ("Warm Wide.xml").existsAsFile());

    auto& third = makeProcessor();
    ASSERT_EQ (third.getProgramName (1), "Warm Wide");
    third.setCurrentProgram (1);
    EXPECT_FLOAT_EQ (plainValue (globalMixId), 0.25f);
}
} // namespace
#endif
