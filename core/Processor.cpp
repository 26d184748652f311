/*
 * Keeps the parameter registry and sets up the program list when the processor is constructed.
 * Both add functions put a parameter in the ordered list and the uid map; they differ in who owns
 * it and whether the host sees it. Preparation, reset and notification run over that one list, so
 * internal parameters take part as well.
 */
#include "core/Processor.h"

namespace gin
{
Processor::Processor (const BusesProperties& buses, ProcessorOptions options_)
    : juce::AudioProcessor (buses), options (std::move (options_))
{
    onStateSaving();
    // Recording clears the list first, so it must come before the files are listed; this also puts
    // "Default" at index 0.
    recordDefaultProgram();
    listProgramFiles();
}

Processor::~Processor()
{
    // The plain pointers go before internalParameters deletes its objects; host parameters belong
    // to juce::AudioProcessor, which deletes them later.
    programs.clear();
    allParameters.clear();
    internalParameters.clear();
}

const juce::String Processor::getName() const
{
    return options.pluginName;
}

void Processor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    for (auto* parameter : allParameters)
        parameter->prepareToPlay (sampleRate, samplesPerBlock);
}

void Processor::releaseResources() {}

double Processor::getTailLengthSeconds() const
{
    return 0.0;
}

bool Processor::acceptsMidi() const
{
    return options.midiIn;
}

bool Processor::producesMidi() const
{
    return options.midiOut;
}

void Processor::reset()
{
    for (auto* parameter : allParameters)
        parameter->reset();
}

std::unique_ptr<Parameter> Processor::createParameter (const juce::String& uid, const juce::String& name,
                                                       const juce::String& shortName, const juce::String& label,
                                                       juce::NormalisableRange<float> range, float defaultValue,
                                                       Parameter::TextFunction textFunction)
{
    return std::make_unique<Parameter> (*this, uid, name, shortName, label, std::move (range), defaultValue,
                                        std::move (textFunction));
}

Parameter* Processor::addHostParameter (const juce::String& uid, const juce::String& name,
                                        const juce::String& shortName, const juce::String& label,
                                        juce::NormalisableRange<float> range, float defaultValue,
                                        Parameter::TextFunction textFunction)
{
    // The pointer is released because addParameter makes juce::AudioProcessor its owner; nothing
    // in this class may delete it.
    auto* parameter = createParameter (uid, name, shortName, label, std::move (range), defaultValue,
                                       std::move (textFunction))
                          .release();
    allParameters.add (parameter);
    // A repeated uid would replace the map entry, while both parameters stay in the list.
    uidMap[uid] = parameter;
    addParameter (parameter);
    return parameter;
}

Parameter* Processor::addInternalParameter (const juce::String& uid, const juce::String& name,
                                            const juce::String& shortName, const juce::String& label,
                                            juce::NormalisableRange<float> range, float defaultValue,
                                            Parameter::TextFunction textFunction)
{
    // internalParameters owns the object, and without a call to addParameter the host does not
    // learn of it.
    auto* parameter = internalParameters.add (
        createParameter (uid, name, shortName, label, std::move (range), defaultValue, std::move (textFunction)));
    parameter->markInternal();
    allParameters.add (parameter);
    uidMap[uid] = parameter;
    return parameter;
}

Parameter* Processor::getParameterByUid (const juce::String& uid) const
{
    const auto found = uidMap.find (uid);
    return found == uidMap.end() ? nullptr : found->second;
}

void Processor::dispatchParameterNotifications()
{
    for (auto* parameter : allParameters)
        parameter->dispatchPendingNotification();
}
} // namespace gin
