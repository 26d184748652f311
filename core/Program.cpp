/*
 * Loads a program from an XML file and writes it back. Loading reads the bytes under a size limit
 * and parses them, then copies the root's attributes and, when asked, the tree and parameter
 * values into the members. Saving goes the other way: toXml builds the document from those members
 * and saveToFile puts it on disk.
 */
#include "core/Program.h"

#include "core/RegularFile.h"
#include "core/StateDocument.h"
#include "core/TextParsing.h"
#include "core/UntrustedXml.h"

#include <optional>

namespace gin
{
void addParamElement (juce::XmlElement& root, const juce::String& uid, float value)
{
    auto* param = root.createNewChildElement ("param");
    param->setAttribute ("uid", uid);
    param->setAttribute ("val", (double) value);
}

namespace
{
// A program file holds about 5 KB; anything far larger is not one.
constexpr size_t maxProgramFileBytes = 1024 * 1024;
} // namespace

bool Program::loadFromFile (const juce::File& source, bool loadFully)
{
    const auto contents = kel::RegularFile::read (source, maxProgramFileBytes);
    if (contents.status != kel::RegularFile::Status::read)
        return false;

    // Listing needs only the root's attributes: a folder full of large files
    // is not parsed whole at start.
    const auto* text = static_cast<const char*> (contents.bytes.getData());
    std::optional<StateDocument> document;
    if (loadFully)
        document = parseStateDocument (text, contents.bytes.getSize(), maxProgramFileBytes);
    else
        document = StateDocument { kel::parseUntrustedXml (text, contents.bytes.getSize(), true), {} };

    // The listing branch fills the optional even when parsing failed, so the null root has to be
    // tested as well. No member has changed up to here, which is why a refused file leaves the
    // program as it was.
    if (! document.has_value() || document->root == nullptr)
        return false;

    const auto& root = document->root;

    values.clear();
    name = root->getStringAttribute ("name");
    author = root->getStringAttribute ("author");
    tags = juce::StringArray::fromTokens (root->getStringAttribute ("tags"), " ", {});

    if (! loadFully)
        return true;

    fullyLoaded = true;
    state = document->tree;

    // Entries keep file order, and a repeated uid is kept twice. A "val" of "0.5 dB" gives 0.5,
    // "nan" is skipped.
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

    // An invalid tree adds no child, and loading such a file gives an invalid tree again.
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

    // Outlives the stream's block below, so the file is closed before it is moved; on an early
    // return its destructor deletes the temporary file.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream stream (temporary.getFile());
        if (! stream.openedOk())
            return false;

        const auto written = stream.writeText (text, false, false, "\r\n");
        // The stream buffers, so a full disk may show only in the status after this flush.
        stream.flush();
        if (! written || stream.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace gin
