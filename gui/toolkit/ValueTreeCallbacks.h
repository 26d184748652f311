#pragma once

#include "core/IdentifierTextOrder.h"
#include "gui/toolkit/ValueTree.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kel
{
/** Per-identifier lists of callbacks on a kel::ValueTree: a write of a
    property calls that property's callbacks in the order they were added.
    Callbacks live as long as the holder. A callback may add further callbacks
    (they are called from the next change on) or destroy the holder itself
    (the remaining callbacks of that change are then skipped). */
class ValueTreeCallbacks : public ValueTreeListener
{
public:
    using Callback = std::function<void (juce::var)>;

    explicit ValueTreeCallbacks (ValueTree& tree);
    ~ValueTreeCallbacks() override;

    /** Appends a callback for the identifier; with callNow it is called once
        at once with the property's current value (void when absent). An
        empty function is ignored. */
    void addCallback (const juce::Identifier& id, Callback callback, bool callNow);

    void propertyChanged (const juce::Identifier& id, juce::var value) override;

private:
    // Shared pointers, so a callback that is running stays alive while the
    // list it sits in grows (and reallocates) under it.
    std::map<juce::Identifier, std::vector<std::shared_ptr<const Callback>>, IdentifierTextOrder> callbackMap;

    // Set by the destructor: tells the running dispatches (innermost first)
    // that the holder is gone.
    bool* destroyedFlag = nullptr;
};
} // namespace kel
