/*
 * Registers the global parameters and then each band's row with the processor, and converts
 * crossover frequencies to and from the 0 to 1 scale. createParameters walks a band's identifiers
 * and the layout table by the same key position, and every kind ends in addHost with a range of
 * its own. It reads identifiers that another source file builds during static initialisation, so
 * it must not run before that is done.
 */
#include "core/Params.h"

#include "core/ParameterIds.h"
#include "core/Processor.h"

#include <cmath>

namespace
{
// ln 19980 rounded to single precision.
constexpr float logFrequencySpan = 9.902487f;

// The names match the kind column of the key list, which is pasted after Kind:: to fill the table.
enum class Kind
{
    boolean,
    continuous,
    integer,
    frequency
};

struct BandKey
{
    const char* nameSuffix;
    Kind kind;
    float min, max, defaultValue;
};

// Name suffix, kind, range and default of each band key, in row order.
#define QUILLANE_BAND_KEY_LAYOUT(name, key, suffix, kind, min, max, value) { suffix, Kind::kind, min, max, value },
const std::array<BandKey, numBandKeys> bandKeys { { QUILLANE_BAND_KEYS (QUILLANE_BAND_KEY_LAYOUT) } };
#undef QUILLANE_BAND_KEY_LAYOUT

gin::Parameter* addHost (gin::Processor& processor, const juce::Identifier& id, const juce::String& name,
                         juce::NormalisableRange<float> range, float defaultValue, gin::Parameter::TextFunction text)
{
    return processor.addHostParameter (id.toString(), name, {}, {}, std::move (range), defaultValue, std::move (text));
}
} // namespace

float Params::frequencyConvertFrom0To1 (float x)
{
    // Zero needs its own case: 19980 to the power 0 is 1, which would give 21 Hz instead of 20. At
    // x = 1 the result is 20000.
    return x == 0.0f ? 20.0f : 20.0f + std::pow (19980.0f, std::sqrt (x));
}

float Params::frequencyConvertTo0To1 (float hertz)
{
    // The logarithm of 0 is minus infinity, so the lowest frequency is answered before it is
    // taken.
    if (hertz == 20.0f)
        return 0.0f;

    const auto normalisedLog = std::log (hertz - 20.0f) / logFrequencySpan;
    return normalisedLog * normalisedLog;
}

template <typename T>
juce::NormalisableRange<T> Params::getFrequencyNormalisableRange()
{
    // The lambdas ignore the range ends they are passed, as the curve has them built in; the last
    // one only clamps, so frequencies are not rounded to steps.
    return juce::NormalisableRange<T> (
        T (20), T (20000), [] (T, T, T x) { return (T) frequencyConvertFrom0To1 ((float) x); },
        [] (T, T, T hertz) { return (T) frequencyConvertTo0To1 ((float) hertz); },
        [] (T, T, T hertz) { return juce::jlimit (T (20), T (20000), hertz); });
}

// The template body lives in this source file, so others can link only against the types
// instantiated here.
template juce::NormalisableRange<float> Params::getFrequencyNormalisableRange<float>();
template juce::NormalisableRange<double> Params::getFrequencyNormalisableRange<double>();

void Params::createParameters (gin::Processor& processor)
{
    kel::createFloatParameter (processor, globalMixId, "Mix", 0.0f, 1.0f, 1.0f, {});
    kel::createBoolParameter (processor, globalEnableId, "Enable", true, {});
    kel::createIntParameter (processor, globalBandCountId, "Band Count", 1, 5, 1, {});
    // Added as internal, so the host does not list it. The default, -1, lies just below the band
    // numbers 0 to 4.
    processor.addInternalParameter (globalBandSoloId.toString(), "Solo Band", {}, {},
                                    juce::NormalisableRange<float> (-1.0f, 4.0f, 1.0f), -1.0f, {});

    for (const auto& row : bandParamIds)
    {
        for (int key = 0; key < numBandKeys; ++key)
        {
            const auto& layout = bandKeys[(size_t) key];
            const auto& id = row.byKey (key);
            const auto name = "Band " + juce::String (row.band) + " " + layout.nameSuffix;

            switch (layout.kind)
            {
                case Kind::boolean:
                    kel::createBoolParameter (processor, id, name, layout.defaultValue != 0.0f, {});
                    break;
                case Kind::continuous:
                    kel::createFloatParameter (processor, id, name, layout.min, layout.max, layout.defaultValue, {});
                    break;
                case Kind::integer:
                    kel::createIntParameter (processor, id, name, (int) layout.min, (int) layout.max,
                                             (int) layout.defaultValue, {});
                    break;
                case Kind::frequency:
                {
                    auto range = getFrequencyNormalisableRange<float>();
                    // The defaults are spaced evenly on the 0 to 1 scale, not in hertz: band 0
                    // gets 0.2, about 104 Hz, and band 4 gets 1, the full 20000 Hz. This must be
                    // computed before the range is moved away.
                    const auto defaultHertz = range.convertFrom0to1 ((float) (row.band + 1) / 5.0f);
                    addHost (processor, id, name, std::move (range), defaultHertz, {});
                    break;
                }
            }
        }
    }
}

namespace kel
{
gin::Parameter* createFloatParameter (gin::Processor& processor, const juce::Identifier& id, const juce::String& name,
                                      float min, float max, float defaultValue, gin::Parameter::TextFunction text)
{
    // Interval 0 leaves values unrounded and skew 1 keeps the scale linear.
    return addHost (processor, id, name, juce::NormalisableRange<float> (min, max, 0.0f, 1.0f), defaultValue,
                    std::move (text));
}

gin::Parameter* createIntParameter (gin::Processor& processor, const juce::Identifier& id, const juce::String& name,
                                    int min, int max, int defaultValue, gin::Parameter::TextFunction text)
{
    return addHost (processor, id, name, juce::NormalisableRange<float> ((float) min, (float) max, 1.0f, 1.0f),
                    (float) defaultValue, std::move (text));
}

gin::Parameter* createBoolParameter (gin::Processor& processor, const juce::Identifier& id, const juce::String& name,
                                     bool defaultValue, gin::Parameter::TextFunction text)
{
    // With an interval of 1 the range can snap only to 0 or 1.
    return addHost (processor, id, name, juce::NormalisableRange<float> (0.0f, 1.0f, 1.0f, 1.0f),
                    defaultValue ? 1.0f : 0.0f, std::move (text));
}
} // namespace kel
