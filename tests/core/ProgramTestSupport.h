#pragma once

#include "CoreTestSupport.h"

#include "core/BrisalAudioProcessor.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace coretest
{
using ParamValues = std::vector<std::pair<juce::String, float>>;

/** Counts what a program operation reports: host display updates and change
    messages (delivered by flush, since change messages are asynchronous). */
struct ProcessorChanges : juce::AudioProcessorListener, juce::ChangeListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++hostDisplayUpdates; }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changeMessages; }

    int hostDisplayUpdates = 0;
    int changeMessages = 0;
};

/** Program tests: a temporary application-data folder, files written into the
    processor's program folder, and a processor built on demand. */
class ProgramTest : public CoreTest
{
protected:
    ~ProgramTest() override;

    /** Skips where the application-data folder cannot be redirected. */
    void SetUp() override;

    /** Where the plug-in keeps its programs under the temporary folder. */
    juce::File programFolder() const;

    juce::File writeProgramFile (const juce::String& fileName, const juce::String& text) const;

    /** A program document as the processor writes it. */
    static juce::String programText (const juce::String& name, const ParamValues& values,
                                     const juce::String& stateXml = {});

    /** Every file of the program folder by name, with its content. */
    std::map<juce::String, juce::String> folderContents() const;

    BrisalAudioProcessor& makeProcessor();
    float plainValue (const juce::Identifier& id) const;
    void setPlainValue (const juce::Identifier& id, float value);

    /** Counts what the processor reports from now on; see flush. */
    void watchChanges();
    /** Delivers pending change messages to the counter. */
    void flush();

    std::unique_ptr<BrisalAudioProcessor> processor;
    ProcessorChanges changes;
};
} // namespace coretest
