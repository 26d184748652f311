#include "gui/toolkit/ValueTree.h"

namespace kel
{
namespace
{
/** The value converted to the type of `like` (double, int, bool or string);
    values of any other type, or already of that type, stay as they are. */
juce::var convertLike (const juce::var& value, const juce::var& like)
{
    if (like.isDouble() && ! value.isDouble())
        return (double) value;
    if (like.isInt() && ! value.isInt())
        return (int) value;
    if (like.isBool() && ! value.isBool())
        return (bool) value;
    if (like.isString() && ! value.isString())
        return value.toString();
    return value;
}

} // namespace

ValueTree::ValueTree (const juce::Identifier& type, const juce::NamedValueSet& defaults_, ValueTree* parent_)
    : tree (type), parent (parent_), defaults (defaults_)
{
    resetToDefaults();
    tree.addListener (this);

    if (parent != nullptr)
    {
        parent->tree.appendChild (tree, nullptr);
        parent->tree.addListener (&parentWatcher);
    }
}

ValueTree::~ValueTree()
{
    if (parent != nullptr)
    {
        parent->tree.removeChild (tree, nullptr);
        parent->tree.removeListener (&parentWatcher);
    }

    tree.removeListener (this);
}

std::vector<juce::Identifier> ValueTree::getPropertyNames() const
{
    std::vector<juce::Identifier> names;
    names.reserve ((size_t) defaults.size());
    for (const auto& entry : defaults)
        names.push_back (entry.name);
    return names;
}

void ValueTree::setProperty (const juce::Identifier& id, juce::var value)
{
    if (! canSetProperty (id, value))
        return;

    // juce::ValueTree keeps an equal value of another type (an int 1 over a
    // double 1.0) and tells nobody; here a type change counts as a change.
    // The old value is then removed unheard, so listeners hear of one write.
    if (const auto* current = tree.getPropertyPointer (id); current != nullptr && ! current->hasSameTypeAs (value))
    {
        const juce::ScopedValueSetter<bool> quiet (ignoringChanges, true);
        tree.removeProperty (id, nullptr);
    }

    tree.setProperty (id, value, nullptr);
}

juce::var ValueTree::getProperty (const juce::Identifier& id) const
{
    return tree.getProperty (id);
}

bool ValueTree::hasProperty (const juce::Identifier& id) const
{
    return tree.hasProperty (id);
}

bool ValueTree::canSetProperty (const juce::Identifier&, const juce::var&) const
{
    return true;
}

void ValueTree::addListener (ValueTreeListener* listener)
{
    listeners.add (listener);
}

void ValueTree::removeListener (ValueTreeListener* listener)
{
    listeners.remove (listener);
}

void ValueTree::notifyListeners (const juce::Identifier& id, const juce::var& value)
{
    listeners.call ([&id, &value] (ValueTreeListener& listener) { listener.propertyChanged (id, value); });
}

void ValueTree::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& id)
{
    // JUCE also reports changes of child trees to a tree's listeners.
    if (ignoringChanges || changed != tree)
        return;

    notifyListeners (id, tree.getProperty (id));
}

void ValueTree::valueTreeRedirected (juce::ValueTree& redirected)
{
    if (redirected != tree)
        return;

    for (const auto& name : getPropertyNames())
        notifyListeners (name, tree.getProperty (name));
}

void ValueTree::parentRedirected (juce::ValueTree& redirected)
{
    const auto child = redirected.getChildWithName (tree.getType());
    if (child.isValid())
        adopt (child);
    else
        resetToDefaults();
}

void ValueTree::adopt (juce::ValueTree child)
{
    for (int i = child.getNumProperties(); --i >= 0;)
    {
        const auto name = child.getPropertyName (i);
        if (! defaults.contains (name))
            child.removeProperty (name, nullptr);
    }

    for (int i = 0; i < child.getNumProperties(); ++i)
    {
        const auto name = child.getPropertyName (i);
        const auto converted = convertLike (child.getProperty (name), tree.getProperty (name));
        if (! converted.hasSameTypeAs (child.getProperty (name)))
            child.setProperty (name, converted, nullptr);
    }

    for (const auto& entry : defaults)
        if (! child.hasProperty (entry.name))
            child.setProperty (entry.name, entry.value, nullptr);

    // Assigning moves this tree's JUCE listeners to the child, which then
    // reports the redirect (see valueTreeRedirected).
    tree = child;
}

void ValueTree::resetToDefaults()
{
    if (! tree.isValid())
        return;

    for (int i = tree.getNumProperties(); --i >= 0;)
        tree.removeProperty (tree.getPropertyName (i), nullptr);

    for (const auto& entry : defaults)
        tree.setProperty (entry.name, entry.value, nullptr);
}

ValueTreeListener::ValueTreeListener (ValueTree& tree) : valueTree (&tree)
{
    valueTree->addListener (this);
}

ValueTreeListener::~ValueTreeListener()
{
    valueTree->removeListener (this);
}
} // namespace kel
