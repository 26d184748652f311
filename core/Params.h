#pragma once

#include "core/Parameter.h"

namespace gin
{
class Processor;
}

/** The parameter layout: creates all 89 parameters and holds the crossover
    frequency range shared by the parameters and the editor. */
struct Params
{
    static void createParameters (gin::Processor& processor);

    /** 20 Hz to 20 kHz: f = 20 + 19980^sqrt(x), x = (ln(f - 20) / ln 19980)^2. */
    template <typename T>
    static juce::NormalisableRange<T> getFrequencyNormalisableRange();

    static float frequencyConvertFrom0To1 (float x);
    static float frequencyConvertTo0To1 (float hertz);
};

namespace kel
{
gin::Parameter* createFloatParameter (gin::Processor& processor, const juce::Identifier& id, const juce::String& name,
                                      float min, float max, float defaultValue, gin::Parameter::TextFunction text);
gin::Parameter* createIntParameter (gin::Processor& processor, const juce::Identifier& id, const juce::String& name,
                                    int min, int max, int defaultValue, gin::Parameter::TextFunction text);
gin::Parameter* createBoolParameter (gin::Processor& processor, const juce::Identifier& id, const juce::String& name,
                                     bool defaultValue, gin::Parameter::TextFunction text);
} // namespace kel
