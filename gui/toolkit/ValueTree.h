#pragma once

#include "core/ListenerList.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace kel
{
class ValueTreeListener;

/** A property store over one juce::ValueTree: a fixed set of defaults, typed
    access through virtual operations and an ordered list of in-house
    listeners, told synchronously (in registration order) of every write that
    changes a value or its type. Message thread only.

    Listeners may be added or removed while a change is being dispatched: a
    removed listener is not told any more, one added is told from the next
    change on, and every other listener is told exactly once. */
class ValueTree : private juce::ValueTree::Listener
{
public:
    /** Builds the tree of that type holding exactly the defaults; with a
        parent, the tree becomes the parent tree's last child. */
    ValueTree (const juce::Identifier& type, const juce::NamedValueSet& defaults, ValueTree* parent = nullptr);
    ~ValueTree() override;

    /** The names of the defaults, in insertion order. */
    virtual std::vector<juce::Identifier> getPropertyNames() const;
    virtual void setProperty (const juce::Identifier& id, juce::var value);
    /** A copy of the property, or a void var when the tree lacks it. */
    virtual juce::var getProperty (const juce::Identifier& id) const;
    virtual bool hasProperty (const juce::Identifier& id) const;
    /** The hook through which a subclass can refuse a write; true here. */
    virtual bool canSetProperty (const juce::Identifier& id, const juce::var& value) const;

    /** The JUCE tree, for callers that need the tree itself (and tests). */
    juce::ValueTree& getTree() noexcept { return tree; }

private:
    friend class ValueTreeListener;

    /** Forwards a redirect of the parent's tree without listening to the
        parent's property changes (which would repeat this tree's own). */
    struct ParentWatcher : juce::ValueTree::Listener
    {
        explicit ParentWatcher (ValueTree& owner_) : owner (owner_) {}
        void valueTreeRedirected (juce::ValueTree& redirected) override { owner.parentRedirected (redirected); }
        ValueTree& owner;
    };

    void addListener (ValueTreeListener* listener);
    void removeListener (ValueTreeListener* listener);
    void notifyListeners (const juce::Identifier& id, const juce::var& value);

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& id) override;
    void valueTreeRedirected (juce::ValueTree& redirected) override;
    void parentRedirected (juce::ValueTree& redirected);
    void resetToDefaults();
    void adopt (juce::ValueTree child);

    juce::ValueTree tree;
    ValueTree* parent;
    juce::NamedValueSet defaults;
    ListenerList<ValueTreeListener> listeners;
    bool ignoringChanges = false;
    ParentWatcher parentWatcher { *this };

    JUCE_DECLARE_NON_COPYABLE (ValueTree)
};

/** A listener of a kel::ValueTree, registered for as long as it exists. */
class ValueTreeListener
{
public:
    explicit ValueTreeListener (ValueTree& tree);
    virtual ~ValueTreeListener();

    virtual void propertyChanged (const juce::Identifier& id, juce::var value) = 0;

protected:
    ValueTree& getValueTree() const noexcept { return *valueTree; }

private:
    ValueTree* valueTree;

    JUCE_DECLARE_NON_COPYABLE (ValueTreeListener)
};
} // namespace kel
