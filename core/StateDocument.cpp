#include "core/StateDocument.h"

#include "core/UntrustedXml.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace gin
{
namespace
{
using Limits = StateTreeLimits;

/** Room left in a document for everything but the tree: the root with its
    attributes and one "param" element per parameter take about 6 KB. */
constexpr size_t documentReserveBytes = 64 * 1024;

/** At least the size of the block that juce::ValueTree::fromXml makes of a
    "base64:" attribute with this text; nothing when it makes none (the text
    holds no '.', so the attribute stays text). JUCE allocates the block at
    once, zeroed, however short the text, with the size that atoi reads from
    the text before the first '.': one run of digits after white space and a
    sign. The largest run of digits there is no less, whatever the C
    library's locale takes for white space. A negative size, which JUCE
    allocates as a huge unsigned one, and one too large to count (atoi may
    wrap it) are beyond every bound. */
std::optional<size_t> declaredBlockBytes (const juce::String& text)
{
    if (! text.containsChar ('.'))
        return std::nullopt;

    constexpr auto beyondBounds = std::numeric_limits<size_t>::max();
    size_t largest = 0;
    size_t run = 0;
    bool negative = false;
    juce::juce_wchar previous = 0;
    for (auto character = text.getCharPointer(); *character != '.';)
    {
        const auto c = character.getAndAdvance();
        if (c >= '0' && c <= '9')
        {
            if (! (previous >= '0' && previous <= '9'))
            {
                run = 0;
                negative = previous == '-';
            }
            run = run * 10 + (size_t) (c - '0');
            if (run > Limits::maxTextBytes || (negative && run != 0))
                return beyondBounds;

            largest = std::max (largest, run);
        }
        previous = c;
    }
    return largest;
}

/** The bytes a property counts against maxTextBytes: the larger of its text
    and of what the tree keeps and saves of it. A "base64:" attribute becomes
    a block of the size it declares, allocated however short its text, and
    saves as that size, a '.' and four base64 digits for every three bytes. */
size_t propertyBytes (const juce::String& name, const juce::String& text)
{
    const auto textBytes = text.getNumBytesAsUTF8();
    const auto blockBytes = name.startsWith ("base64:") ? declaredBlockBytes (text) : std::nullopt;
    if (! blockBytes.has_value())
        return textBytes;

    if (*blockBytes > Limits::maxTextBytes)
        return *blockBytes;

    const auto savedBlockBytes = juce::String ((unsigned int) *blockBytes).getNumBytesAsUTF8() + 1
                                 + (*blockBytes * 8 + 5) / 6;
    return std::max (textBytes, savedBlockBytes);
}

/** Checked before juce::ValueTree::fromXml builds anything of the tree, so
    that nothing beyond the bounds is ever allocated. */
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

            const auto bytes = propertyBytes (element->getAttributeName (i), element->getAttributeValue (i));
            if (bytes > Limits::maxTextBytes - textBytes)
                return false;

            textBytes += bytes;
        }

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
