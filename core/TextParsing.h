#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace kel
{
/** Reads a finite number from the start of a text (leading white space and
    trailing units allowed). Texts that hold no number, or a non-finite one,
    give nothing, so callers can keep their old value instead of reading 0. */
std::optional<double> parseFiniteNumber (const juce::String& text);

/** Largest XML text accepted from a host state or a program file. */
constexpr size_t maxXmlTextBytes = 8 * 1024 * 1024;

/** Parses XML that comes from outside (host state, program files): refuses
    texts over the size limit and any document with a DOCTYPE, so no entity is
    expanded and no external file is ever read. With outerElementOnly only the
    root element and its attributes are read. */
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text, bool outerElementOnly = false);
} // namespace kel
