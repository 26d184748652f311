/*
 * Calls the read and write function pointers of the in-memory CLAP streams directly, as a plug-in
 * would, under limits per call and on the total. Both tests walk a table in which a row pairs the
 * options with the result expected of each successive call. They then compare the bytes that went
 * through with the same-length prefix of the source data.
 */
#include "tests/host/MemoryStreams.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace quillane::test
{
namespace
{

// Counts up from 1, so a byte left at zero can't pass for a transferred one.
std::vector<std::uint8_t> sequence (std::size_t size)
{
    std::vector<std::uint8_t> bytes (size);
    std::iota (bytes.begin(), bytes.end(), std::uint8_t { 1 });
    return bytes;
}

TEST (MemoryOutputStream, LimitsEachWriteAndFailsAfterTheGivenBytes)
{
    const auto data = sequence (10);
    struct Case
    {
        StreamOptions options;
        std::vector<std::int64_t> results; // of writing the rest of data, call after call
    };
    // Row { 4, 6 } takes 4 bytes a call and 6 in all: the second write is cut to 2 and the third
    // returns -1. A first value of 0 sets no limit per call.
    const Case cases[] {
        { {}, { 10 } },
        { { 3, std::nullopt }, { 3, 3, 3, 1 } },
        { { 4, 6 }, { 4, 2, -1 } },
        { { 0, 0 }, { -1 } },
    };
    for (const auto& c : cases)
    {
        MemoryOutputStream stream (c.options);
        const auto* clap = stream.clapStream();
        std::size_t done = 0;
        for (const auto expected : c.results)
        {
            const auto written = clap->write (clap, data.data() + done, data.size() - done);
            ASSERT_EQ (written, expected) << "after " << done << " bytes";
            if (written > 0)
                done += static_cast<std::size_t> (written);
        }
        EXPECT_EQ (stream.bytes(), std::vector<std::uint8_t> (data.begin(), data.begin() + static_cast<long> (done)));
        EXPECT_EQ (stream.callCount(), static_cast<int> (c.results.size()));
    }
}

TEST (MemoryInputStream, LimitsEachReadReportsTheEndAndFailsAfterTheGivenBytes)
{
    const auto data = sequence (10);
    struct Case
    {
        StreamOptions options;
        std::vector<std::int64_t> results; // of reading up to 8 bytes, call after call
    };
    // The end is a repeatable 0, a failure a repeatable -1.
    const Case cases[] {
        { {}, { 8, 2, 0, 0 } },
        { { 3, std::nullopt }, { 3, 3, 3, 1, 0 } },
        { { 0, 5 }, { 5, -1, -1 } },
    };
    for (const auto& c : cases)
    {
        MemoryInputStream stream (data, c.options);
        const auto* clap = stream.clapStream();
        std::vector<std::uint8_t> received;
        for (const auto expected : c.results)
        {
            std::uint8_t chunk[8] {};
            const auto count = clap->read (clap, chunk, sizeof chunk);
            ASSERT_EQ (count, expected) << "after " << received.size() << " bytes";
            // Only a positive count is a length; 0 and -1 add nothing.
            if (count > 0)
                received.insert (received.end(), chunk, chunk + count);
        }
        EXPECT_EQ (received,
                   std::vector<std::uint8_t> (data.begin(), data.begin() + static_cast<long> (received.size())));
        EXPECT_EQ (stream.position(), received.size());
    }
}

} // namespace
} // namespace quillane::test
