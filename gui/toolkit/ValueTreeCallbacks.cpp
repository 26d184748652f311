#include "gui/toolkit/ValueTreeCallbacks.h"

namespace kel
{
ValueTreeCallbacks::ValueTreeCallbacks (ValueTree& tree) : ValueTreeListener (tree) {}

ValueTreeCallbacks::~ValueTreeCallbacks()
{
    if (destroyedFlag != nullptr)
        *destroyedFlag = true;
}

void ValueTreeCallbacks::addCallback (const juce::Identifier& id, Callback callback, bool callNow)
{
    jassert (callback != nullptr);
    if (callback == nullptr)
        return;

    auto stored = std::make_shared<const Callback> (std::move (callback));
    callbackMap[id].push_back (stored);

    if (callNow)
        (*stored) (getValueTree().getProperty (id));
}

void ValueTreeCallbacks::propertyChanged (const juce::Identifier& id, juce::var value)
{
    const auto found = callbackMap.find (id);
    if (found == callbackMap.end())
        return;

    bool destroyed = false;
    auto* const outerFlag = destroyedFlag;
    destroyedFlag = &destroyed;
    const juce::ScopeGuard restore { [this, &destroyed, outerFlag] {
        if (! destroyed)
            destroyedFlag = outerFlag;
        else if (outerFlag != nullptr)
            *outerFlag = true;
    } };

    // Map nodes stay where they are while entries are added, so the list may
    // be read by index throughout; callbacks added meanwhile wait for the
    // next change.
    auto& list = found->second;
    const auto count = list.size();
    for (size_t i = 0; i < count && ! destroyed; ++i)
    {
        const auto callback = list[i];
        (*callback) (value);
    }
}
} // namespace kel
