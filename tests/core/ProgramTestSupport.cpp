/*
 * Gives the program tests their files, their processor and their change counter. A test writes
 * files with writeProgramFile, then calls makeProcessor, which has to come before plainValue,
 * setPlainValue, watchChanges and flush because these use the processor unchecked. watchChanges
 * attaches the counter, and flush delivers the pending messages that it counts.
 */
#include "ProgramTestSupport.h"

namespace coretest
{
ProgramTest::~ProgramTest()
{
    if (processor != nullptr)
    {
        // The counter is declared after the processor and so is destroyed before it; left
        // registered, the processor would hold pointers to a dead listener.
        processor->removeListener (&changes);
        processor->removeChangeListener (&changes);
    }
}

void ProgramTest::SetUp()
{
    if (! appDataFolder.isRedirected())
        GTEST_SKIP() << "the application-data folder cannot be pointed at a temporary folder here";
}

juce::File ProgramTest::programFolder() const
{
    return appDataFolder.appData()
        .getChildFile ("com.zorla-audio.www")
        .getChildFile ("Quillane")
        .getChildFile ("programs");
}

juce::File ProgramTest::writeProgramFile (const juce::String& fileName, const juce::String& text) const
{
    programFolder().createDirectory();
    const auto file = programFolder().getChildFile (fileName);
    // Written as UTF-8 without a byte-order mark.
    EXPECT_TRUE (file.replaceWithText (text, false, false, "\r\n"));
    return file;
}

juce::String ProgramTest::programText (const juce::String& name, const ParamValues& values,
                                       const juce::String& stateXml)
{
    juce::XmlElement root ("state");
    root.setAttribute ("name", name);
    root.setAttribute ("author", "");
    root.setAttribute ("tags", "");
    if (stateXml.isNotEmpty())
        root.addChildElement (juce::parseXML (stateXml).release());

    for (const auto& [uid, value] : values)
    {
        auto* param = root.createNewChildElement ("param");
        param->setAttribute ("uid", uid);
        param->setAttribute ("val", (double) value);
    }
    return root.toString();
}

std::map<juce::String, juce::String> ProgramTest::folderContents() const
{
    std::map<juce::String, juce::String> contents;
    for (const auto& file : programFolder().findChildFiles (juce::File::findFiles, false))
        contents[file.getFileName()] = file.loadFileAsString();
    return contents;
}

BrisalAudioProcessor& ProgramTest::makeProcessor()
{
    if (processor != nullptr)
    {
        processor->removeListener (&changes);
        processor->removeChangeListener (&changes);
    }
    // The old processor goes before the new one is built, so two never exist at once. References
    // from earlier calls are invalid from here on.
    processor.reset();
    processor = std::make_unique<BrisalAudioProcessor>();
    return *processor;
}

float ProgramTest::plainValue (const juce::Identifier& id) const
{
    return processor->parameterManager.getParameter (id)->getPlainValue();
}

void ProgramTest::setPlainValue (const juce::Identifier& id, float value)
{
    processor->parameterManager.getParameter (id)->setPlainValue (value);
}

void ProgramTest::watchChanges()
{
    // Delivers messages left over from earlier steps first, so that they cannot arrive later and
    // be counted.
    flush();
    changes.hostDisplayUpdates = 0;
    changes.changeMessages = 0;
    processor->addListener (&changes);
    processor->addChangeListener (&changes);
}

void ProgramTest::flush()
{
    processor->dispatchPendingMessages();
}
} // namespace coretest
