#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <type_traits>
#include <vector>

// Declared only: the stages that register setters use neither type, and the
// parameters' header brings in juce_audio_processors and with it the GUI.
class ParameterManager;
namespace gin
{
class Parameter;
}

namespace kel
{
/** A polled setter registry: each poll compares every registered parameter's
    clamped plain value with the value it delivered last and calls the setters
    of the parameters that changed, in registration order. Polled on one
    thread only; a poll allocates nothing and takes no lock. */
class GinParameterCallback
{
public:
    explicit GinParameterCallback (ParameterManager& manager);

    /** Registers a setter and calls it at once with the current value. */
    void addParameterCallback (const juce::Identifier& id, std::function<void (float)> callback);

    /** A setter writing target: bool = value != 0, int = value truncated
        toward zero, float = value. Non-finite values are not delivered. */
    template <typename T>
    void addParameterSetter (const juce::Identifier& id, T& target)
    {
        static_assert (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float>);
        addParameterCallback (id, [&target] (float v) { target = static_cast<T> (v); });
    }

    void update();

    /** Records value as delivered for every entry on the parameter, without
        calling a setter: for a value the registry's owner wrote itself, so
        that the next poll judges the parameter against what it now holds. */
    void acknowledge (const gin::Parameter& parameter, float value) noexcept;

private:
    struct CallbackEntry
    {
        gin::Parameter* parameter;
        float lastValue;
        std::function<void (float)> callback;
    };

    ParameterManager* manager;
    std::vector<CallbackEntry> entries;
};
} // namespace kel
