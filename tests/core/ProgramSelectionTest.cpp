/*
 * Checks what setCurrentProgram does to the parameters, the state tree and the change reports. An
 * accepted selection puts the parameters at their defaults, applies the file's values and replaces
 * the state tree, except for the processor's own width; index 0 does this without a file.
 * Selecting the current index, selecting right after a state load or selecting an unusable file
 * leaves everything as it was. The tests move values away from their defaults beforehand, so that
 * a missing reset shows as well as an unwanted one.
 */
#include "ProgramTestSupport.h"

#include "core/ParameterIds.h"

namespace
{
using coretest::ProgramTest;

/** A plain value other than the parameter's default. */
float otherThanDefault (const gin::Parameter& parameter)
{
    const auto& range = parameter.getRange();
    // The top of the range, or the bottom when the default already is the top: in a range of 0 to
    // 1, a default of 0.5 gives 1 and a default of 1 gives 0. The range must not be a single
    // point.
    return parameter.getPlainDefaultValue() == range.end ? range.start : range.end;
}

// Every parameter and the tree are changed first, so nothing can pass by having been left alone.
// The tolerance grows with defaults above 1: a default of 1000 may be off by 0.01, one of 0.5 by
// 0.00001.
TEST_F (ProgramTest, DefaultResetsEveryParameterAndEmptiesTheStateTree)
{
    writeProgramFile ("p.xml", programText ("p", { { "global_mix", 0.25f } }));
    auto& p = makeProcessor();
    p.setCurrentProgram (1);
    ASSERT_EQ (p.getCurrentProgram(), 1);

    for (auto* parameter : p.getAllParameters())
        parameter->setPlainValue (otherThanDefault (*parameter));
    auto& tree = p.getStateTree();
    tree.setProperty ("width", 800, nullptr);
    tree.setProperty ("colour", "red", nullptr);
    tree.appendChild (juce::ValueTree ("Child"), nullptr);

    p.setCurrentProgram (0);

    EXPECT_EQ (p.getCurrentProgram(), 0);
    // The host hears of each value through the normalised range, whose
    // round trip may move a crossover frequency by a float step.
    for (auto* parameter : p.getAllParameters())
        EXPECT_NEAR (parameter->getPlainValue(), parameter->getPlainDefaultValue(),
                     1e-5f * std::max (1.0f, parameter->getPlainDefaultValue()))
            << parameter->getUid();
    // Only width outlives the reset; colour and the child are gone.
    EXPECT_EQ (tree.getNumProperties(), 1);
    EXPECT_EQ ((int) tree.getProperty ("width"), 800);
    EXPECT_EQ (tree.getNumChildren(), 0);
}

TEST_F (ProgramTest, AProgramSetsItsValuesAndItsTreeAndReturnsTheRestToDefault)
{
    // The file brings its own width of 100, which must lose to the 800 set on the processor below,
    // while its colour and child are taken over.
    writeProgramFile ("p.xml", programText ("p", { { "band_3_chorus_type", 2.0f } },
                                            "<state width=\"100\" colour=\"blue\"><Child/></state>"));
    auto& p = makeProcessor();
    watchChanges();
    // Neither of these two is in the file, so both must go back to their defaults. Parameter
    // changes reach a listener callback that counts nothing, so they do not disturb the totals
    // checked at the end.
    setPlainValue (globalMixId, 0.3f);
    setPlainValue (getBandParamIds (1).mute, 1.0f);
    p.getStateTree().setProperty ("width", 800, nullptr);

    p.setCurrentProgram (1);

    EXPECT_EQ (p.getCurrentProgram(), 1);
    for (auto* parameter : p.getAllParameters())
    {
        const auto expected = parameter->getUid() == "band_3_chorus_type" ? 2.0f : parameter->getPlainDefaultValue();
        EXPECT_EQ (parameter->getPlainValue(), expected) << parameter->getUid();
    }
    const auto& tree = p.getStateTree();
    EXPECT_EQ ((int) tree.getProperty ("width"), 800);
    EXPECT_EQ (tree.getProperty ("colour").toString(), "blue");
    EXPECT_EQ (tree.getNumChildren(), 1);

    flush();
    // One report of each kind for the whole selection, however many parameters it moves.
    EXPECT_EQ (changes.hostDisplayUpdates, 1);
    EXPECT_EQ (changes.changeMessages, 1);
}

TEST_F (ProgramTest, NumbersBeyondTheRangeAreClampedAndTextsWithoutOneSkipped)
{
    // 1e39 is larger than the largest float, about 3.4e38, so it has to be clamped to the range
    // rather than end up as infinity. The last two values hold no usable number.
    writeProgramFile ("p.xml", "<state name=\"p\"><param uid=\"global_band_count\" val=\"1e39\"/>"
                               "<param uid=\"band_0_mix\" val=\"-1e39\"/>"
                               "<param uid=\"band_1_chorus_depth\" val=\"nan\"/>"
                               "<param uid=\"band_2_haas_length\" val=\"none\"/></state>");
    auto& p = makeProcessor();
    // Moved off their defaults of 0.5 and 0, so that a skipped value can be told from one that was
    // never reset.
    setPlainValue (getBandParamIds (1).chorusDepth, 0.9f);
    setPlainValue (getBandParamIds (2).haasLength, 0.9f);
    p.setCurrentProgram (1);
    ASSERT_EQ (p.getCurrentProgram(), 1);

    EXPECT_EQ (plainValue (globalBandCountId), 5.0f);
    EXPECT_EQ (plainValue (getBandParamIds (0).mix), 0.0f);
    // Skipped values keep the default the selection gave every parameter.
    EXPECT_EQ (plainValue (getBandParamIds (1).chorusDepth), 0.5f);
    EXPECT_EQ (plainValue (getBandParamIds (2).haasLength), 0.0f);
}

TEST_F (ProgramTest, SelectingTheCurrentProgramIsIgnored)
{
    writeProgramFile ("p.xml", programText ("p", { { "global_mix", 0.25f } }));
    auto& p = makeProcessor();

    setPlainValue (globalMixId, 0.9f);
    // A repeated selection must not reload the program, or the user's edit to 0.9 would be lost.
    // This holds for "Default" as well as for a program from a file.
    p.setCurrentProgram (0);
    EXPECT_EQ (plainValue (globalMixId), 0.9f);

    p.setCurrentProgram (1);
    ASSERT_EQ (plainValue (globalMixId), 0.25f);
    setPlainValue (globalMixId, 0.9f);
    p.setCurrentProgram (1);
    EXPECT_EQ (plainValue (globalMixId), 0.9f);
}

TEST_F (ProgramTest, SelectionIsIgnoredRightAfterAStateLoad)
{
    writeProgramFile ("p.xml", programText ("p", { { "global_mix", 0.25f } }));
    auto& p = makeProcessor();

    juce::MemoryBlock state;
    p.getStateInformation (state);
    // A selection that went through after this would overwrite the values just restored with those
    // of the program.
    p.setStateInformation (state.getData(), (int) state.getSize());

    p.setCurrentProgram (1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (plainValue (globalMixId), 1.0f);

    // Without a state load the same selection goes through at once.
    auto& fresh = makeProcessor();
    // makeProcessor has destroyed the processor behind p, so p must not be used from here on;
    // plainValue already reads the new one.
    fresh.setCurrentProgram (1);
    EXPECT_EQ (fresh.getCurrentProgram(), 1);
    EXPECT_EQ (plainValue (globalMixId), 0.25f);
}

TEST_F (ProgramTest, ProgramsAreReadFromTheFileTheyWereListedFrom)
{
    // Sorted: dup1, dup2, x, y. x.xml names the file y.xml; two files share a name.
    writeProgramFile ("dup1.xml", programText ("Same", { { "global_mix", 0.1f } }));
    writeProgramFile ("dup2.xml", programText ("Same", { { "global_mix", 0.2f } }));
    writeProgramFile ("x.xml", programText ("y", { { "global_mix", 0.25f } }));
    writeProgramFile ("y.xml", programText ("other", { { "global_mix", 0.75f } }));
    auto& p = makeProcessor();

    // A lookup by name would fail here: index 3 is called "y" but must give the 0.25 of x.xml, not
    // the 0.75 of y.xml, and indices 1 and 2 differ only in their files. The jumbled order also
    // shows that a result does not depend on the program selected before.
    const std::pair<int, float> selections[] { { 3, 0.25f }, { 1, 0.1f }, { 2, 0.2f }, { 4, 0.75f } };
    for (const auto& [index, mix] : selections)
    {
        p.setCurrentProgram (index);
        EXPECT_EQ (p.getCurrentProgram(), index);
        EXPECT_EQ (plainValue (globalMixId), mix) << "program " << index;
    }
}

TEST_F (ProgramTest, AProgramWhoseFileWentMissingOrBrokeKeepsTheCurrentProgram)
{
    const auto gone = writeProgramFile ("a.xml", programText ("gone", { { "global_mix", 0.25f } }));
    const auto broken = writeProgramFile ("b.xml", programText ("broken", { { "global_mix", 0.25f } }));
    auto& p = makeProcessor();
    watchChanges();
    setPlainValue (globalMixId, 0.9f);

    // Both files were fine when the list was made, so the trouble can only be noticed at the
    // moment of selection.
    gone.deleteFile();
    broken.replaceWithText ("<state name=\"broken\"><param");
    for (int index : { 1, 2 })
    {
        p.setCurrentProgram (index);
        EXPECT_EQ (p.getCurrentProgram(), 0);
        // The edited value survives, which means that the file has to be read and accepted before
        // any parameter is reset.
        EXPECT_EQ (plainValue (globalMixId), 0.9f);
    }
    flush();
    EXPECT_EQ (changes.hostDisplayUpdates, 0);
    EXPECT_EQ (changes.changeMessages, 0);

    // Once the file is readable again the program is selected from it.
    broken.replaceWithText (programText ("broken", { { "global_mix", 0.25f } }));
    p.setCurrentProgram (2);
    EXPECT_EQ (p.getCurrentProgram(), 2);
    EXPECT_EQ (plainValue (globalMixId), 0.25f);
}

// Files that froze or crashed the parser, took gigabytes (a block of the
// size a "base64:" attribute declares), or whose tree would save to a file
// larger than a program file may be, so that renaming the program would lose
// it. A program that is selected is renamed into a file that loads again.
TEST_F (ProgramTest, OnlyAProgramWhoseFileCanBeKeptIsSelected)
{
    struct Case
    {
        const char* what;
        // Raw bytes rather than a juce::String, because one case is not valid UTF-8 and has to
        // reach the file unchanged.
        std::string text;
        bool selectable;
    };
    // nested (2) gives <a><a></a></a>.
    const auto nested = [] (int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<a>";
        for (int i = 0; i < depth; ++i)
            text += "</a>";
        return text;
    };
    // Ends every case: it sets the mix that proves a selection and closes the outer state element
    // that each text opens.
    const std::string values = "<param uid=\"global_mix\" val=\"0.25\"/></state>";
    // The sizes follow from how a tree is saved. A double quote inside an attribute becomes the
    // six characters &quot;, so 200000 of them take 1.2 MB and 100000 take 0.6 MB. Base64 turns 3
    // bytes into 4 characters: 786426 bytes give 1048568 characters, 8 short of 1 MiB, and the
    // size prefix and the markup around them fill the rest. 700000 bytes give about 933000 and are
    // still accepted.
    const Case cases[] {
        { "a processing instruction inside an element, then text", "<state name=\"a\"><?x?>_" + values, true },
        { "40000 nested elements", "<state name=\"b\"><state>" + nested (40000) + "</state>" + values, false },
        { "a tree 2100 deep", "<state name=\"c\"><state>" + nested (2100) + "</state>" + values, false },
        { "invalid UTF-8", "<state name=\"d\" x=\"\xE2\x82\">" + values, false },
        { "a tree saving to 1.2 MB", "<state name=\"e\"><state a='" + std::string (200000, '"') + "'/>" + values,
          false },
        { "a tree saving to 0.6 MB", "<state name=\"f\"><state a='" + std::string (100000, '"') + "'/>" + values,
          true },
        { "a block declaring 2 GB", "<state name=\"g\"><state base64:a=\"2000000000.A\"/>" + values, false },
        { "a block declaring a negative size", "<state name=\"h\"><state base64:a=\"-1.A\"/>" + values, false },
        { "a block of 2 GB in the older form",
          "<state name=\"i\" valueTree=\"&lt;state base64:a=&quot;2000000000.A&quot;/&gt;\">" + values, false },
        { "a block saving to 1 MiB", "<state name=\"j\"><state base64:a=\"786426.A\"/>" + values, false },
        { "a block saving to 0.9 MB", "<state name=\"k\"><state><p base64:a=\"700000.A\"/></state>" + values, true },
    };
    programFolder().createDirectory();
    // The position in the array comes from the element's address, so c has to stay a reference.
    // Two digits keep 10.xml and 11.xml behind 09.xml, which makes the file number equal to the
    // program index.
    for (const auto& c : cases)
        programFolder()
            .getChildFile (juce::String (1 + (&c - cases)).paddedLeft ('0', 2) + ".xml")
            .replaceWithData (c.text.data(), c.text.size());

    auto& p = makeProcessor();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto index = (int) (1 + (&c - cases));
        const auto before = p.getCurrentProgram();
        // Set anew for each case, since an accepted case before it leaves the mix at 0.25.
        setPlainValue (globalMixId, 1.0f);
        p.setCurrentProgram (index);
        // A refused file keeps the program of the last accepted case, which need not be "Default".
        EXPECT_EQ (p.getCurrentProgram(), c.selectable ? index : before);
        EXPECT_EQ (plainValue (globalMixId), c.selectable ? 0.25f : 1.0f);
        if (! c.selectable)
            continue;

        const auto newName = "renamed " + juce::String (index);
        p.changeProgramName (index, newName);
        gin::Program renamed;
        // Loading the renamed file again shows that the rewritten program is still one that can be
        // read.
        ASSERT_TRUE (renamed.loadFromFile (p.getProgramFile (newName), true));
        // Without a tree of its own the program left the processor's tree empty.
        const auto renamedTree = renamed.state.isValid() ? renamed.state : juce::ValueTree ("state");
        EXPECT_TRUE (renamedTree.isEquivalentTo (p.getStateTree()));
    }
}
} // namespace
