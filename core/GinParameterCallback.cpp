/*
 * Delivers parameter values to setters: once at registration, then from each poll that finds a
 * value differing from the entry's stored one, which acknowledge can also overwrite.
 */
#include "core/GinParameterCallback.h"

#include "core/ParameterManager.h"

#include <cmath>

namespace kel
{
GinParameterCallback::GinParameterCallback (ParameterManager& manager_) : manager (&manager_) {}

void GinParameterCallback::addParameterCallback (const juce::Identifier& id, std::function<void (float)> callback)
{
    auto* parameter = manager->getParameter (id);
    jassert (parameter != nullptr && callback);
    if (parameter == nullptr || ! callback)
        return;

    // A NaN never reaches a setter: it would, for example, index a crossover.
    const auto value = parameter->getClampedPlainValue();
    // A non-finite value is stored too: NaN equals nothing, so the first finite value polled is
    // delivered.
    entries.push_back ({ parameter, value, callback });
    if (std::isfinite (value))
        callback (value);
}

void GinParameterCallback::update()
{
    for (auto& entry : entries)
    {
        const auto value = entry.parameter->getClampedPlainValue();
        if (value == entry.lastValue || ! std::isfinite (value))
            continue;

        entry.lastValue = value;
        entry.callback (value);
    }
}
void GinParameterCallback::acknowledge (const gin::Parameter& parameter, float value) noexcept
{
    // Clamped the way update() reads it; an out-of-range value stored here would differ at the
    // next poll and call the setter.
    const auto& range = parameter.getRange();
    for (auto& entry : entries)
        if (entry.parameter == &parameter)
            entry.lastValue = juce::jlimit (range.start, range.end, value);
}
} // namespace kel
