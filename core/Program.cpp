#include "core/Program.h"

#include "core/TextParsing.h"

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

bool Program::loadFromFile (const juce::File& source, bool loadFully)
{
    if (! source.existsAsFile() || source.getSize() > (juce::int64) kel::maxXmlTextBytes)
        return false;

    const auto root = kel::parseUntrustedXml (source.loadFileAsString());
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
        if (const auto number = kel::parseFiniteNumber (param->getStringAttribute ("val")))
            values.push_back ({ param->getStringAttribute ("uid"), (float) *number });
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

        stream.writeText (text, false, false, "\r\n");
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace gin
