#include "core/Processor.h"
#include "core/StateDocument.h"
#include "core/TextParsing.h"
#include "core/UntrustedXml.h"

// Host state: the XML document of the "state" tree, the current program and
// one "param" element per parameter.
namespace gin
{
juce::String Processor::createStateText()
{
    juce::XmlElement root ("state");
    if (stateTree.isValid())
        if (auto tree = stateTree.createXml())
            root.addChildElement (tree.release());

    root.setAttribute ("program", juce::String (currentProgram));

    for (auto* parameter : allParameters)
        if (! parameter->isMetaParameter())
            addParamElement (root, parameter->getUid(), parameter->getClampedPlainValue());

    return root.toString();
}

void Processor::getStateInformation (juce::MemoryBlock& destData)
{
    onStateSaving();
    const auto text = createStateText();
    destData.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void Processor::setStateInformation (const void* data, int sizeInBytes)
{
    // A negative or zero size is an empty state: nothing past the host's data
    // is read. A state that is not XML, or holds a tree it may not keep, is
    // refused and changes nothing.
    const auto* text = static_cast<const char*> (data);
    const auto document = text != nullptr && sizeInBytes > 0
                              ? parseStateDocument (text, (size_t) sizeInBytes, kel::maxXmlTextBytes)
                              : std::nullopt;
    if (! document.has_value())
        return;

    const auto& root = document->root;
    if (const auto& tree = document->tree; tree.isValid())
    {
        stateTree.removeAllProperties (nullptr);
        stateTree.removeAllChildren (nullptr);
        stateTree.copyPropertiesAndChildrenFrom (tree, nullptr);
    }

    currentProgram = root->getStringAttribute ("program").getIntValue();

    for (auto* param : root->getChildWithTagNameIterator ("param"))
    {
        // A missing or non-numeric value is skipped: reading it as 0 would, for
        // example, solo band 0 or switch a band off.
        const auto number = kel::parseFloatNumber (param->getStringAttribute ("val"));
        auto* parameter = getParameterByUid (param->getStringAttribute ("uid"));
        if (number.has_value() && parameter != nullptr && ! parameter->isMetaParameter())
            parameter->setPlainValue (*number);
    }

    onStateRestored();
    lastStateLoadTime = juce::Time::getMillisecondCounterHiRes();
}
} // namespace gin
