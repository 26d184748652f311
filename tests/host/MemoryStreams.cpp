/*
 * Backs CLAP's stream callbacks with a byte vector, so that plug-in state can be saved and loaded
 * in memory. Each C callback recovers its object from ctx and forwards to the member function.
 * That function counts the call, lets allowedBytes settle the size of the transfer and moves that
 * many bytes.
 */
#include "tests/host/MemoryStreams.h"

#include <algorithm>
#include <cstring>

namespace quillane::test
{

namespace
{

// The bytes one call may move after `done` bytes went through, or -1 for an error.
std::int64_t allowedBytes (const StreamOptions& options, std::uint64_t done, std::uint64_t asked)
{
    std::uint64_t allowed = asked;
    if (options.maxBytesPerCall > 0)
        allowed = std::min (allowed, options.maxBytesPerCall);
    if (options.failAfterBytes)
    {
        if (done >= *options.failAfterBytes)
            return -1;
        // Cannot underflow, because the check above left done below the limit. With
        // maxBytesPerCall 4 and failAfterBytes 10, requests for 8 bytes each yield 4, 4, 2 and
        // then -1.
        allowed = std::min (allowed, *options.failAfterBytes - done);
    }
    return static_cast<std::int64_t> (allowed);
}

} // namespace

MemoryOutputStream::MemoryOutputStream (StreamOptions options)
    : m_options (options), m_clap { this, &MemoryOutputStream::writeTo }
{
}

std::int64_t MemoryOutputStream::write (const void* buffer, std::uint64_t size)
{
    ++m_calls;
    // A null buffer is accepted for an empty transfer only. The call has been counted by then.
    if (! buffer && size > 0)
        return -1;
    const std::int64_t count = allowedBytes (m_options, m_bytes.size(), size);
    if (count > 0)
    {
        const auto* first = static_cast<const std::uint8_t*> (buffer);
        m_bytes.insert (m_bytes.end(), first, first + count);
    }
    return count;
}

std::int64_t CLAP_ABI MemoryOutputStream::writeTo (const clap_ostream_t* stream, const void* buffer, std::uint64_t size)
{
    return static_cast<MemoryOutputStream*> (stream->ctx)->write (buffer, size);
}

MemoryInputStream::MemoryInputStream (std::vector<std::uint8_t> bytes, StreamOptions options)
    : m_options (options), m_bytes (std::move (bytes)), m_clap { this, &MemoryInputStream::readFrom }
{
}

std::int64_t MemoryInputStream::read (void* buffer, std::uint64_t size)
{
    ++m_calls;
    if (! buffer && size > 0)
        return -1;
    const std::uint64_t left = m_bytes.size() - m_position;
    // At the end left is 0 and so is the result, unless the failure limit was reached, which still
    // gives -1.
    const std::int64_t count = allowedBytes (m_options, m_position, std::min (size, left));
    if (count > 0)
    {
        std::memcpy (buffer, m_bytes.data() + m_position, static_cast<std::size_t> (count));
        m_position += static_cast<std::uint64_t> (count);
    }
    return count;
}

std::int64_t CLAP_ABI MemoryInputStream::readFrom (const clap_istream_t* stream, void* buffer, std::uint64_t size)
{
    return static_cast<MemoryInputStream*> (stream->ctx)->read (buffer, size);
}

} // namespace quillane::test
