#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace kel
{
/** Largest XML text accepted from a host state or a program file. */
constexpr size_t maxXmlTextBytes = 8 * 1024 * 1024;

/** What one document from outside may hold. Far beyond any document this
    plug-in writes (a host state has about 90 elements), and small enough
    that building, walking and freeing the tree, and JUCE's recursive
    functions on it, stay cheap and shallow on any thread's stack. */
struct UntrustedXmlLimits
{
    static constexpr int maxDepth = 64;
    static constexpr int maxElements = 16384; // text elements included
    static constexpr int maxAttributes = 16384;
    static constexpr int maxAttributesPerElement = 256;
};

/** Parses XML that comes from outside (host states, program files, the
    settings file) into JUCE's element tree, with expat rather than
    juce::XmlDocument, which hangs, recurses without bound and reads past
    the end of malformed UTF-8 on hostile input.

    The text ends at its first zero byte; leading white space is skipped.
    Nothing is returned for a text over maxXmlTextBytes, a document that is
    not well-formed (invalid UTF-8 included), one with a document type
    declaration (so no entity is expanded and no other file is read), or one
    beyond UntrustedXmlLimits. Content after the root element is not read.
    White space between elements is dropped, other text becomes text
    elements as juce::XmlDocument makes them. With outerElementOnly only the
    root element and its attributes are read. */
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const char* utf8, size_t numBytes, bool outerElementOnly = false);

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text, bool outerElementOnly = false);
} // namespace kel
