#pragma once

#include <juce_core/juce_core.h>

namespace kel
{
/** A file from outside (a program file, the settings file), read whole
    without ever blocking on it or reading without bound. */
struct RegularFile
{
    enum class Status
    {
        read, // bytes holds the whole file
        missing, // nothing exists at the path
        refused // anything else: see read
    };

    /** Reads the file at most maxBytes long. Only a regular file is opened:
        a pipe (whose opening waits for a writer), a device (which may never
        end, or do something when opened), a folder or a link to one of these
        is refused unopened; a link to a regular file is followed. Refused too
        are a file longer than maxBytes, also one that grows past it while it
        is read, and one that cannot be opened or read. */
    static RegularFile read (const juce::File& file, size_t maxBytes);

    /** Replaces the file with these bytes at once: they go into a temporary
        file beside it, which is then renamed over it, so a reader sees the
        old file or the new one, never a part. Where the path is a link to a
        regular file, the link's target is replaced and the link stays. A
        path with nothing at it, a regular file or a link to nothing (which
        is never followed, so no file appears elsewhere) is replaced itself;
        anything else (a folder, a pipe, a device, a link to one of these)
        is left alone and false returned. */
    static bool replace (const juce::File& file, const void* data, size_t numBytes);

    Status status = Status::missing;
    juce::MemoryBlock bytes;
};
} // namespace kel
