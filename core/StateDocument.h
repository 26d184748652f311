#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <optional>

namespace gin
{
/** A host state or program document read from outside: its root element
    and the free-form "state" tree it holds (an invalid tree when it holds
    none). */
struct StateDocument
{
    std::unique_ptr<juce::XmlElement> root;
    juce::ValueTree tree;
};

/** What the free-form "state" tree of a document may hold: nothing in this
    plug-in writes more than a property or two into it. Within these a tree
    is built, copied, saved and freed quickly and without deep recursion
    (JUCE's value-tree and XML functions recurse once per level, and save
    each level indented by two more spaces). */
struct StateTreeLimits
{
    static constexpr int maxDepth = 32; // the tree's own element is level 1
    static constexpr int maxNodes = 4096; // the tree and all its children
    static constexpr int maxPropertiesPerNode = 256;
    static constexpr int maxProperties = 8192;
    static constexpr int maxNameBytes = 256; // of a type or a property name
    /** All property values together, each counted as the larger of its text
        and what the tree saves of it: a "base64:" attribute is kept as a
        block of the size its text declares, which saves as about 4/3 of
        that size whatever the text's length. */
    static constexpr size_t maxTextBytes = 1024 * 1024;
};

/** Parses a state or program document (kel::parseUntrustedXml) and reads
    its "state" tree: the root's "state" child, else the older form whose
    root attribute "valueTree" holds the tree's XML (no tree when that does
    not parse). The document is refused as a whole (nothing is returned)
    when it is no XML, or when its tree is beyond StateTreeLimits or would
    not save into a document of at most maxDocumentBytes: whatever is kept
    saves to a document that loads again. */
std::optional<StateDocument> parseStateDocument (const char* utf8, size_t numBytes, size_t maxDocumentBytes);
} // namespace gin
