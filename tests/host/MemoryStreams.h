#pragma once

#include "clap/abi/clap.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quillane::test
{

// How an in-memory stream behaves, to test the plug-in's handling of partial transfers
// and errors.
struct StreamOptions
{
    // At most this many bytes per read or write call; 0 for no limit.
    std::uint64_t maxBytesPerCall = 0;
    // Once this many bytes went through, every call reports an error (-1). A call that
    // reaches the limit transfers only the bytes up to it.
    std::optional<std::uint64_t> failAfterBytes;
};

// A clap_ostream_t that collects the bytes written.
class MemoryOutputStream
{
public:
    explicit MemoryOutputStream (StreamOptions options = {});
    MemoryOutputStream (const MemoryOutputStream&) = delete;
    MemoryOutputStream& operator= (const MemoryOutputStream&) = delete;

    const clap_ostream_t* clapStream() const { return &m_clap; }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    int callCount() const { return m_calls; }

private:
    std::int64_t write (const void* buffer, std::uint64_t size);
    static std::int64_t CLAP_ABI writeTo (const clap_ostream_t* stream, const void* buffer, std::uint64_t size);

    StreamOptions m_options;
    std::vector<std::uint8_t> m_bytes;
    int m_calls = 0;
    clap_ostream_t m_clap;
};

// A clap_istream_t that hands out the given bytes and then reports the end (0).
class MemoryInputStream
{
public:
    explicit MemoryInputStream (std::vector<std::uint8_t> bytes, StreamOptions options = {});
    MemoryInputStream (const MemoryInputStream&) = delete;
    MemoryInputStream& operator= (const MemoryInputStream&) = delete;

    const clap_istream_t* clapStream() const { return &m_clap; }
    std::uint64_t position() const { return m_position; }
    int callCount() const { return m_calls; }

private:
    std::int64_t read (void* buffer, std::uint64_t size);
    static std::int64_t CLAP_ABI readFrom (const clap_istream_t* stream, void* buffer, std::uint64_t size);

    StreamOptions m_options;
    std::vector<std::uint8_t> m_bytes;
    std::uint64_t m_position = 0;
    int m_calls = 0;
    clap_istream_t m_clap;
};

} // namespace quillane::test
