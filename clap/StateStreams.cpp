/*
 * Moves state between host streams and memory blocks piece by piece, and tests whether bytes parse
 * as a state document.
 */
#include "clap/StateStreams.h"

#include "core/StateDocument.h"

bool writeAll (const clap_ostream_t& stream, const juce::MemoryBlock& data)
{
    const auto* bytes = static_cast<const char*> (data.getData());
    size_t written = 0;
    while (written < data.getSize())
    {
        const auto result = stream.write (&stream, bytes + written, data.getSize() - written);
        // Zero fails too: a stream that keeps taking nothing would hold this loop forever.
        if (result <= 0)
            return false;

        written += (size_t) result;
    }
    return true;
}

bool readAll (const clap_istream_t& stream, juce::MemoryBlock& data)
{
    char chunk[4096];
    for (;;)
    {
        const auto result = stream.read (&stream, chunk, sizeof (chunk));
        if (result == 0)
            return true;
        // Bytes already in data count towards the limit, and a failure leaves the chunks appended
        // so far in it.
        if (result < 0 || (size_t) result > sizeof (chunk) || data.getSize() + (size_t) result > maxStateBytes)
            return false;

        data.append (chunk, (size_t) result);
    }
}

bool isXmlState (const juce::MemoryBlock& data)
{
    const auto* text = static_cast<const char*> (data.getData());
    return gin::parseStateDocument (text, data.getSize(), maxStateBytes).has_value();
}
