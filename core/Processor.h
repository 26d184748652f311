/*
 * Ties together the parameters, the state tree and the programs that a host saves, restores and
 * switches between. Saving writes the tree, the program number and the parameter values, and
 * loading puts the values back by uid. Choosing a program first resets the parameters to their
 * defaults, then applies the program's values. Both paths call onStateRestored once the new values
 * are in place.
 */
#pragma once

#include "core/Parameter.h"
#include "core/ProcessorOptions.h"
#include "core/Program.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <optional>

namespace gin
{
/** Base of the plug-in's processor: options, the parameter registry, the
    free-form "state" tree, the XML host state and the programs. */
class Processor : public juce::AudioProcessor, public juce::ChangeBroadcaster
{
public:
    Processor (const BusesProperties& buses, ProcessorOptions options);
    ~Processor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    void reset() override;

    // The count is fixed at the first call as the listed programs plus 50: with "Default" and
    // three files it stays 54.
    int getNumPrograms() override;
    int getCurrentProgram() override;
    // Ignored for two seconds after a state load, so a program change arriving right behind it
    // cannot overwrite the restored values. The tree's width and height survive the change.
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    virtual juce::File getProgramDirectory();
    juce::File getProgramFile (const juce::String& name);

    virtual void onStateRestored() {}
    // Called before the state text is built. The call in the constructor reaches this empty
    // version, as the derived part does not exist yet.
    virtual void onStateSaving() {}

    std::unique_ptr<Parameter> createParameter (const juce::String& uid, const juce::String& name,
                                                const juce::String& shortName, const juce::String& label,
                                                juce::NormalisableRange<float> range, float defaultValue,
                                                Parameter::TextFunction textFunction);
    Parameter* addHostParameter (const juce::String& uid, const juce::String& name, const juce::String& shortName,
                                 const juce::String& label, juce::NormalisableRange<float> range, float defaultValue,
                                 Parameter::TextFunction textFunction);
    Parameter* addInternalParameter (const juce::String& uid, const juce::String& name, const juce::String& shortName,
                                     const juce::String& label, juce::NormalisableRange<float> range,
                                     float defaultValue, Parameter::TextFunction textFunction);
    Parameter* getParameterByUid (const juce::String& uid) const;
    const juce::Array<Parameter*>& getAllParameters() const noexcept { return allParameters; }

    /** Message thread: delivers the listener notifications of parameters
        changed on other threads since the last call. */
    void dispatchParameterNotifications();

    juce::ValueTree& getStateTree() noexcept { return stateTree; }

protected:
    const ProcessorOptions options;

private:
    juce::String createStateText();
    void recordDefaultProgram();
    void listProgramFiles();
    bool withinStateLoadGuard() const;

    std::map<juce::String, Parameter*> uidMap;
    // Owns the parameters hidden from the host; allParameters and uidMap only point to them.
    juce::OwnedArray<Parameter> internalParameters;
    // Loading replaces the contents in place, so a reference from getStateTree stays valid.
    juce::ValueTree stateTree { "state" };
    juce::Array<Parameter*> allParameters;
    int currentProgram = 0;
    int maxPrograms = 0;
    juce::OwnedArray<Program> programs;
    // Empty until a state has loaded, so before that no program change is held back.
    std::optional<double> lastStateLoadTime; // monotonic milliseconds

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Processor)
};
} // namespace gin
