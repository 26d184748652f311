#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace gin
{
/** One stored parameter value of a program. */
struct ProgramValue
{
    juce::String uid;
    float value = 0.0f;
};

/** A named snapshot of the parameter values and the "state" tree, kept in an
    XML file of the program folder. */
class Program
{
public:
    /** Reads a program file: only name, author and tags unless loadFully.
        Returns false (and changes nothing) when the file is missing, no
        regular file, empty, larger than a program file can be, holds no XML,
        or (read fully) holds a "state" tree beyond what a program keeps. */
    bool loadFromFile (const juce::File& source, bool loadFully);

    /** Writes the program file completely to a temporary file beside the
        target, then moves it over the target. Returns false when it could not
        write, leaving any existing target untouched. */
    bool saveToFile (const juce::File& target) const;

    std::unique_ptr<juce::XmlElement> toXml() const;

    juce::String name;
    juce::String author;
    juce::StringArray tags;
    bool fullyLoaded = false;
    juce::ValueTree state;
    std::vector<ProgramValue> values;
    /** The file the program was listed from (none for "Default"). */
    juce::File file;
};

/** Appends one "param" element with "uid" then "val". */
void addParamElement (juce::XmlElement& root, const juce::String& uid, float value);
} // namespace gin
