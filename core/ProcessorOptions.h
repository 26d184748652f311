#pragma once

#include <juce_core/juce_core.h>

namespace gin
{
/** The processor's fixed identity, copied into the processor base. */
struct ProcessorOptions
{
    juce::String pluginName;
    juce::String devId;
    juce::String developer;
    juce::String pluginVersion;
    juce::String updatesURL;
    juce::String url;
    juce::String urlTitle;
    bool midiIn = false;
    bool midiOut = false;
    juce::StringArray credits;

    /** Sets the maker's address and what follows from it: the updates address,
        the link title and the reverse-domain developer identifier. */
    ProcessorOptions& withUrl (const juce::String& address);

    /** "www.example.com" -> "com.example.www". */
    static juce::String reverseDomainOf (const juce::String& address);
};
} // namespace gin
