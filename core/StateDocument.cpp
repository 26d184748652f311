#include "core/StateDocument.h"

#include "core/UntrustedXml.h"

#include <vector>

namespace gin
{
namespace
{
using Limits = StateTreeLimits;

/** Room left in a document for everything but the tree: the root with its
    attributes and one "param" element per parameter take about 6 KB. */
constexpr size_t documentReserveBytes = 64 * 1024;

bool isWithinLimits (const juce::XmlElement& treeXml)
{
    struct Pending
    {
        const juce::XmlElement* element;
        int depth;
    };
    std::vector<Pending> pending { { &treeXml, 1 } };
    int nodes = 0;
    int properties = 0;
    size_t textBytes = 0;

    while (! pending.empty())
    {
        const auto [element, depth] = pending.back();
        pending.pop_back();

        // Text has no place in a value tree; juce::ValueTree::fromXml drops it.
        if (element->isTextElement())
            continue;

        const auto count = element->getNumAttributes();
        properties += count;
        if (depth > Limits::maxDepth || ++nodes > Limits::maxNodes || count > Limits::maxPropertiesPerNode
            || properties > Limits::maxProperties
            || (size_t) element->getTagName().getNumBytesAsUTF8() > (size_t) Limits::maxNameBytes)
            return false;

        for (int i = 0; i < count; ++i)
        {
            if ((size_t) element->getAttributeName (i).getNumBytesAsUTF8() > (size_t) Limits::maxNameBytes)
                return false;

            textBytes += element->getAttributeValue (i).getNumBytesAsUTF8();
        }
        if (textBytes > Limits::maxTextBytes)
            return false;

        for (auto* child : element->getChildIterator())
            pending.push_back ({ child, depth + 1 });
    }
    return true;
}

/** The bytes the tree takes in a saved document, written as the save
    writes it: escaping can make a value six times longer. */
size_t savedBytes (const juce::ValueTree& tree)
{
    juce::XmlElement root ("state");
    root.addChildElement (tree.createXml().release());
    juce::MemoryOutputStream text;
    root.writeTo (text);
    return text.getDataSize();
}

/** The document's tree: an invalid tree when it holds none, nothing when
    it holds one that may not be kept. */
std::optional<juce::ValueTree> readStateTree (const juce::XmlElement& root, size_t maxDocumentBytes)
{
    std::unique_ptr<juce::XmlElement> olderForm;
    const auto* treeXml = root.getChildByName ("state");
    if (treeXml == nullptr && root.hasAttribute ("valueTree"))
    {
        olderForm = kel::parseUntrustedXml (root.getStringAttribute ("valueTree"));
        treeXml = olderForm.get();
    }

    if (treeXml == nullptr)
        return juce::ValueTree();

    if (! isWithinLimits (*treeXml))
        return std::nullopt;

    auto tree = juce::ValueTree::fromXml (*treeXml);
    if (savedBytes (tree) + documentReserveBytes > maxDocumentBytes)
        return std::nullopt;

    return tree;
}
} // namespace

std::optional<StateDocument> parseStateDocument (const char* utf8, size_t numBytes, size_t maxDocumentBytes)
{
    auto root = kel::parseUntrustedXml (utf8, numBytes);
    if (root == nullptr)
        return std::nullopt;

    auto tree = readStateTree (*root, maxDocumentBytes);
    if (! tree.has_value())
        return std::nullopt;

    return StateDocument { std::move (root), std::move (*tree) };
}
} // namespace gin
