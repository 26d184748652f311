#include "core/Program.h"

#include "core/TextParsing.h"

#include <optional>

namespace gin
{
juce::ValueTree readStateTree (const juce::XmlElement& root)
{
    if (auto* child = root.getChildByName ("state"))
        return juce::ValueTree::fromXml (*child);

    if (root.hasAttribute ("valueTree"))
        if (auto inner = kel::parseUntrustedXml (root.getStringAttribute ("valueTree")))
            return juce::ValueTree::fromXml (*inner);

    return {};
}

void addParamElement (juce::XmlElement& root, const juce::String& uid, float value)
{
    auto* param = root.createNewChildElement ("param");
    param->setAttribute ("uid", uid);
    param->setAttribute ("val", (double) value);
}

namespace
{
// A program file holds about 5 KB; anything far larger is not one.
constexpr juce::int64 maxProgramFileBytes = 1024 * 1024;

/** The text of a program file, or nothing for a file that is missing, empty
    or too large. Pipes and devices report a size of 0, so they are never
    opened and reading cannot block. */
std::optional<juce::String> readProgramText (const juce::File& source)
{
    const auto size = source.getSize();
    if (! source.existsAsFile() || size <= 0 || size > maxProgramFileBytes)
        return std::nullopt;

    juce::FileInputStream stream (source);
    if (! stream.openedOk())
        return std::nullopt;

    juce::MemoryBlock data;
    stream.readIntoMemoryBlock (data, (ssize_t) size);
    return juce::String::createStringFromData (data.getData(), (int) data.getSize());
}
} // namespace

bool Program::loadFromFile (const juce::File& source, bool loadFully)
{
    const auto text = readProgramText (source);
    if (! text.has_value())
        return false;

    // Listing needs only the root's attributes: a folder full of large files
    // is not parsed whole at start.
    const auto root = kel::parseUntrustedXml (*text, ! loadFully);
    if (root == nullptr)
        return false;

    values.clear();
    name = root->getStringAttribute ("name");
    author = root->getStringAttribute ("author");
    tags = juce::StringArray::fromTokens (root->getStringAttribute ("tags"), " ", {});

    if (! loadFully)
        return true;

    fullyLoaded = true;
    state = readStateTree (*root);

    for (auto* param : root->getChildWithTagNameIterator ("param"))
    {
        // A value that is missing or no number is skipped rather than read as 0.
        if (const auto number = kel::parseFloatNumber (param->getStringAttribute ("val")))
            values.push_back ({ param->getStringAttribute ("uid"), *number });
    }
    return true;
}

std::unique_ptr<juce::XmlElement> Program::toXml() const
{
    auto root = std::make_unique<juce::XmlElement> ("state");
    root->setAttribute ("name", name);
    root->setAttribute ("author", author);
    root->setAttribute ("tags", tags.joinIntoString (" "));

    if (state.isValid())
        if (auto tree = state.createXml())
            root->addChildElement (tree.release());

    for (const auto& entry : values)
        addParamElement (*root, entry.uid, entry.value);

    return root;
}

bool Program::saveToFile (const juce::File& target) const
{
    const auto text = toXml()->toString();

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream stream (temporary.getFile());
        if (! stream.openedOk())
            return false;

        const auto written = stream.writeText (text, false, false, "\r\n");
        stream.flush();
        if (! written || stream.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace gin
