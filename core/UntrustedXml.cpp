#include "core/UntrustedXml.h"

#include <expat.h>

#include <cstring>
#include <string>
#include <vector>

namespace kel
{
namespace
{
using Limits = UntrustedXmlLimits;

/** Builds JUCE's element tree from expat's callbacks. The open elements
    wait on a stack of their own, so nothing recurses however deep the
    document; each keeps its finished children in a list and takes them when
    it closes, since appending to an element's child list one by one walks
    the whole list each time. */
class TreeBuilder
{
public:
    TreeBuilder (XML_Parser parserToUse, bool outerElementOnlyToUse)
        : parser (parserToUse), outerElementOnly (outerElementOnlyToUse)
    {
        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, startElement, endElement);
        XML_SetCharacterDataHandler (parser, characterData);
        XML_SetCdataSectionHandler (parser, startCdata, endCdata);
        XML_SetStartDoctypeDeclHandler (parser, startDoctype);
    }

    /** The document's root once it was read completely, else nothing. */
    std::unique_ptr<juce::XmlElement> takeRoot() { return complete && ! refused ? std::move (root) : nullptr; }

private:
    struct OpenElement
    {
        std::unique_ptr<juce::XmlElement> element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
    };

    static TreeBuilder& from (void* userData) { return *static_cast<TreeBuilder*> (userData); }

    /** Runs one callback's work. Expat may still deliver a callback or two
        after it was told to stop; they are ignored. Expat is C: no exception
        may pass through it, so one (an allocation failing, say) refuses the
        document instead. */
    template <typename Function>
    void guarded (Function&& function)
    {
        if (complete || refused)
            return;

        try
        {
            function();
        }
        catch (...)
        {
            refuse();
        }
    }

    static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& builder = from (userData);
        builder.guarded ([&] { builder.open (name, attributes); });
    }

    static void XMLCALL endElement (void* userData, const XML_Char*)
    {
        auto& builder = from (userData);
        builder.guarded ([&] { builder.close(); });
    }

    static void XMLCALL characterData (void* userData, const XML_Char* text, int length)
    {
        auto& builder = from (userData);
        builder.guarded ([&] { builder.pendingText.append (text, (size_t) length); });
    }

    static void XMLCALL startCdata (void* userData)
    {
        auto& builder = from (userData);
        builder.guarded ([&] { builder.flushText(); });
    }

    static void XMLCALL endCdata (void* userData)
    {
        // juce::XmlDocument makes every CDATA section a text element of its own.
        auto& builder = from (userData);
        builder.guarded ([&] { builder.addText (true); });
    }

    static void XMLCALL startDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        from (userData).refuse();
    }

    void open (const XML_Char* name, const XML_Char** attributes)
    {
        flushText();

        int attributeCount = 0;
        while (attributes[2 * attributeCount] != nullptr)
            ++attributeCount;

        totalAttributes += attributeCount;
        if ((int) stack.size() >= Limits::maxDepth || ! countElement()
            || attributeCount > Limits::maxAttributesPerElement || totalAttributes > Limits::maxAttributes)
        {
            refuse();
            return;
        }

        auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name));
        for (int i = 0; i < attributeCount; ++i)
        {
            const auto* attributeName = attributes[2 * i];
            const juce::Identifier identifier (juce::CharPointer_UTF8 (attributeName),
                                               juce::CharPointer_UTF8 (attributeName + std::strlen (attributeName)));
            element->setAttribute (identifier, juce::String::fromUTF8 (attributes[2 * i + 1]));
        }

        if (outerElementOnly)
        {
            finish (std::move (element));
            return;
        }

        stack.push_back ({ std::move (element), {} });
    }

    void close()
    {
        flushText();

        auto closed = std::move (stack.back());
        stack.pop_back();
        for (auto child = closed.children.rbegin(); child != closed.children.rend(); ++child)
            closed.element->prependChildElement (child->release());

        if (stack.empty())
            finish (std::move (closed.element));
        else
            stack.back().children.push_back (std::move (closed.element));
    }

    /** Text between tags, as juce::XmlDocument keeps it when told to ignore
        text that is only white space. */
    void flushText() { addText (false); }

    void addText (bool evenIfBlank)
    {
        auto text = juce::String::fromUTF8 (pendingText.data(), (int) pendingText.size());
        pendingText.clear();
        if (stack.empty() || ! (evenIfBlank || text.containsNonWhitespaceChars()))
            return;

        if (! countElement())
        {
            refuse();
            return;
        }
        stack.back().children.emplace_back (juce::XmlElement::createTextElement (text));
    }

    bool countElement() { return ++totalElements <= Limits::maxElements; }

    /** The root is read: what follows it is never looked at. */
    void finish (std::unique_ptr<juce::XmlElement> element)
    {
        root = std::move (element);
        complete = true;
        XML_StopParser (parser, XML_FALSE);
    }

    void refuse()
    {
        refused = true;
        XML_StopParser (parser, XML_FALSE);
    }

    XML_Parser parser;
    const bool outerElementOnly;
    std::vector<OpenElement> stack;
    std::string pendingText;
    std::unique_ptr<juce::XmlElement> root;
    int totalElements = 0;
    int totalAttributes = 0;
    bool complete = false;
    bool refused = false;
};
} // namespace

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const char* utf8, size_t numBytes, bool outerElementOnly)
{
    if (utf8 == nullptr)
        return nullptr;

    if (const auto* terminator = static_cast<const char*> (std::memchr (utf8, 0, numBytes)))
        numBytes = (size_t) (terminator - utf8);

    if (numBytes > maxXmlTextBytes)
        return nullptr;

    // juce::XmlDocument took white space before the declaration; expat
    // would refuse the declaration after it.
    while (numBytes > 0 && juce::CharacterFunctions::isWhitespace (*utf8))
    {
        ++utf8;
        --numBytes;
    }

    // The encoding is UTF-8 whatever the declaration names.
    const std::unique_ptr<XML_ParserStruct, decltype (&XML_ParserFree)> parser (XML_ParserCreate ("UTF-8"),
                                                                                XML_ParserFree);
    if (parser == nullptr)
        return nullptr;

    TreeBuilder builder (parser.get(), outerElementOnly);
    XML_Parse (parser.get(), utf8, (int) numBytes, XML_TRUE);
    return builder.takeRoot();
}

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text, bool outerElementOnly)
{
    return parseUntrustedXml (text.toRawUTF8(), text.getNumBytesAsUTF8(), outerElementOnly);
}
} // namespace kel
