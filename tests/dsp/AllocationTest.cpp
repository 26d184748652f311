#include "ProcessorHarness.h"

#include "tests/host/CountingAllocator.h"

#include <gtest/gtest.h>

namespace
{
// Hosts change the block size all the time: blocks of every size up to the
// prepared one (and beyond it, which the processor cuts up) never touch the
// heap or take a lock, nor do the parameter changes applied at the start of
// a block. (JUCE's buffers allocate with malloc, which is counted on Linux.)
TEST (RealTimeSafety, ProcessingNeverAllocates)
{
    using quillane::test::ScopedAllocationCounter;

    constexpr int preparedBlockSize = 512;
    const int blockSizes[] = { 512, 0, 1, 7, 511, 64, 300, 2048, 1000, 13, 512, 2 };

    ProcessorHarness harness;
    harness.prepare (48000.0, preparedBlockSize);

    const auto noise = makeNoise (2048);
    juce::AudioBuffer<float> storage (2, 2048);
    juce::MidiBuffer midi;

    for (int round = 0; round < 8; ++round)
    {
        // Parameters change outside the counted part: setting one from the
        // message thread posts a notification, which may allocate.
        harness.switchEverythingOn (round % 4);
        harness.setBandCount (1 + round % 5);

        for (const auto size : blockSizes)
        {
            std::copy (noise.left.begin(), noise.left.begin() + size, storage.getWritePointer (0));
            std::copy (noise.right.begin(), noise.right.begin() + size, storage.getWritePointer (1));
            juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), 2, size);

            const ScopedAllocationCounter counter;
            harness.get().processBlock (block, midi);
            ASSERT_EQ (counter.allocations(), 0u) << "round " << round << ", block of " << size;
            ASSERT_EQ (counter.locks(), 0u) << "round " << round << ", block of " << size;
        }
    }
}
} // namespace
