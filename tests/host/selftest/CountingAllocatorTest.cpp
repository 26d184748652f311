/*
 * Tests the scoped counters for allocations, bytes and locks, and the scope that makes allocations
 * fail. Tests open a scope on their own thread, do a known amount of work and read the totals
 * while the scope is still alive. The plain tests do that work directly; the fixture tests load
 * the fake module, switch its behaviour with a parameter event and then measure one process call.
 * Checks that depend on the platform ask for support first and skip without it.
 */
#include "tests/host/CountingAllocator.h"
#include "tests/host/ChannelBuffers.h"
#include "tests/host/ClapModule.h"
#include "tests/host/PluginInstance.h"
#include "tests/host/TestHost.h"
#include "tests/host/selftest/FakePluginIds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <thread>

namespace quillane::test
{
namespace
{

namespace fake = quillane::test::fake;

// Keeps the compiler from eliding an allocation whose result is otherwise unused.
void* volatile sink = nullptr;

// Returns the pointer it stores, so a call can sit inside a delete expression or a comparison.
// Null passes through unchanged, which the failure test relies on.
template <typename T>
T* keep (T* pointer)
{
    sink = pointer;
    return pointer;
}

// An alignment of 64 is above what plain operator new usually guarantees, so new and delete of
// this type choose the overloads that take an alignment.
struct alignas (64) OverAligned
{
    char bytes[64];
};

TEST (CountingAllocator, CountsEveryFormOfNewAndDelete)
{
    struct Case
    {
        const char* name;
        std::function<void()> allocateAndFree;
    };
    const Case cases[] {
        { "new", [] { delete keep (new int (1)); } },
        { "new[]", [] { delete[] keep (new int[8]); } },
        { "nothrow new", [] { delete keep (new (std::nothrow) int (1)); } },
        { "nothrow new[]", [] { delete[] keep (new (std::nothrow) int[8]); } },
        { "aligned new", [] { delete keep (new OverAligned); } },
        { "aligned new[]", [] { delete[] keep (new OverAligned[2]); } },
        { "aligned nothrow new", [] { delete keep (new (std::nothrow) OverAligned); } },
        { "vector",
          [] {
              std::vector<double> values (100);
              keep (values.data());
          } },
    };
    for (const auto& c : cases)
    {
        // A new counter for each case, so that one form's totals can't hide another's.
        const ScopedAllocationCounter counter;
        c.allocateAndFree();
        // The lower bound leaves room for a library that allocates more than the elements, as some
        // debug builds do for a vector. The frees must still balance.
        EXPECT_GE (counter.allocations(), 1u) << c.name;
        EXPECT_EQ (counter.deallocations(), counter.allocations()) << c.name;
    }
}

TEST (CountingAllocator, AlignedNewHonoursTheAlignment)
{
    const auto object = std::make_unique<OverAligned>();
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (object.get()) % alignof (OverAligned), 0u);
}

TEST (CountingAllocator, CountsOnlyTheScopesThreadAndNests)
{
    const ScopedAllocationCounter outer;
    std::thread ([] {
        for (int i = 0; i < 10; ++i)
            delete keep (new int (i));
    }).join();
    // Taken after the join as a baseline: it absorbs whatever creating the thread allocated on
    // this one.
    const std::size_t afterThread = outer.allocations();

    {
        const ScopedAllocationCounter inner;
        delete keep (new int (1));
        EXPECT_EQ (inner.allocations(), 1u);
    }
    // Scopes add up: the allocation made inside the inner scope counts in the outer one too.
    EXPECT_EQ (outer.allocations(), afterThread + 1);
    // Starting the thread may allocate here; the thread's own ten allocations do not count.
    EXPECT_LT (afterThread, 10u);
}

TEST (CountingAllocator, CountsNothingOutsideAScope)
{
    std::size_t before = 0;
    {
        const ScopedAllocationCounter counter;
        before = counter.allocations();
    }
    // Falls between two scopes, so neither the finished counter nor the next one may include it.
    delete keep (new int (1));
    const ScopedAllocationCounter counter;
    EXPECT_EQ (counter.allocations(), 0u);
    EXPECT_EQ (before, 0u);
}

TEST (CountingAllocator, CountsTheBytesAskedFor)
{
    const ScopedAllocationCounter counter;
    delete[] keep (new char[1000]);
    {
        std::vector<double> values (100);
        keep (values.data());
    }
    // With 8-byte doubles this is 1000 + 800 = 1800. The array was already deleted, so the total
    // is of bytes requested and freeing subtracts nothing.
    EXPECT_EQ (counter.bytesAllocated(), 1000u + 100u * sizeof (double));
}

TEST (CountingAllocator, AFailureScopeRefusesEveryNewOnItsThreadOnly)
{
    // Starting a thread allocates: this one starts before the scope and
    // allocates while the scope is alive.
    std::atomic<int> step { 0 };
    // A plain bool is enough, because it is read only after the join.
    bool otherThreadAllocated = false;
    std::thread other ([&] {
        while (step.load() == 0)
            std::this_thread::yield();
        delete keep (new int (1));
        otherThreadAllocated = true;
        step = 2;
    });
    {
        const ScopedAllocationFailure failure;
        EXPECT_THROW (delete keep (new int (1)), std::bad_alloc);
        EXPECT_THROW (std::vector<double> (100), std::bad_alloc);
        EXPECT_EQ (keep (new (std::nothrow) int (1)), nullptr);
        EXPECT_EQ (keep (new (std::nothrow) OverAligned), nullptr);
        // Lets the other thread allocate only now that the scope exists; the wait for 2 keeps the
        // scope alive until that allocation is done.
        step = 1;
        while (step.load() != 2)
            std::this_thread::yield();
        // Two throwing and two nothrow requests were refused here. The other thread's new must not
        // appear in the number.
        EXPECT_EQ (failure.refusals(), 4u);
    }
    other.join();
    EXPECT_TRUE (otherThreadAllocated);
    EXPECT_NO_THROW (delete keep (new int (1)));
}

TEST (CountingAllocator, CountsMallocWhereSupported)
{
    if (! ScopedAllocationCounter::mallocCountingSupported())
        GTEST_SKIP() << "malloc is not counted on this platform or build";
    const ScopedAllocationCounter counter;
    std::free (keep (std::malloc (16)));
    std::free (keep (std::calloc (4, 4)));
    void* grown = std::realloc (nullptr, 8);
    std::free (keep (std::realloc (grown, 64)));
    // One each for malloc, calloc, realloc from null and the realloc from 8 to 64 bytes, which
    // counts whether or not the block moves.
    EXPECT_EQ (counter.allocations(), 4u);
}

TEST (CountingAllocator, CountsBlockingLocksWhereSupported)
{
    if (! ScopedAllocationCounter::lockCountingSupported())
        GTEST_SKIP() << "locks are not counted on this platform";
    std::mutex mutex;
    std::shared_mutex shared;
    const ScopedAllocationCounter counter;
    {
        const std::lock_guard lock (mutex);
    }
    {
        const std::unique_lock lock (shared);
    }
    {
        const std::shared_lock lock (shared);
    }
    // One per guard: the mutex, the exclusive lock and the shared lock. None of them has to wait,
    // so uncontended locks count as well.
    EXPECT_EQ (counter.locks(), 3u);
    EXPECT_EQ (counter.allocations(), 0u);
}

// The fake module's process allocates and locks only when told to; the host's own process
// path does neither.
class ModuleCountingTest : public ::testing::Test
{
protected:
    static constexpr std::uint32_t frames = 128;

    // The members have already loaded the module and created the plug-in by now; this checks the
    // outcome. A skip or failed assertion here keeps the test body from running.
    void SetUp() override
    {
        if (! ScopedAllocationCounter::coversLoadedModules())
            GTEST_SKIP() << "a loaded module's allocations are not counted on this platform";
        ASSERT_TRUE (module.loaded()) << module.error();
        ASSERT_TRUE (plugin.valid()) << plugin.error();
        ASSERT_TRUE (plugin.activate (48000.0, 1, frames));
        ASSERT_TRUE (plugin.startProcessing());
    }

    // Delivers the value through a whole block, which already acts on it. Call it before opening a
    // counter or failure scope, or that block's work is included.
    void set (clap_id param, double value)
    {
        InputEventList events;
        events.addParamValue (0, param, value);
        plugin.process (buffers.pointers(), buffers.pointers(), frames, &events);
    }

    struct Counts
    {
        std::size_t allocations;
        std::size_t locks;
    };
    // Measures a single block processed in place. The totals are copied out before the counter
    // ends.
    Counts countOneBlock()
    {
        const ScopedAllocationCounter counter;
        EXPECT_EQ (plugin.process (buffers.pointers(), buffers.pointers(), frames), CLAP_PROCESS_CONTINUE);
        return { counter.allocations(), counter.locks() };
    }

    // Declaration order matters: the plug-in is built from the module and host, and is destroyed
    // before them.
    ClapModule module { QUILLANE_FAKE_PLUGIN_PATH };
    TestHost host;
    PluginInstance plugin { module, host, fake::pluginId };
    ChannelBuffers buffers { 2, frames, 0.5f };
};

TEST_F (ModuleCountingTest, ACleanBlockNeitherAllocatesNorLocks)
{
    const auto counts = countOneBlock();
    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.locks, 0u);
}

TEST_F (ModuleCountingTest, SeesAllocationsInsideTheModule)
{
    set (fake::allocateParam, 1.0);
    EXPECT_GE (countOneBlock().allocations, 1u);
}

TEST_F (ModuleCountingTest, FailsAllocationsInsideTheModule)
{
    set (fake::allocateParam, 1.0);
    const ScopedAllocationFailure failure;
    EXPECT_THROW (plugin.process (buffers.pointers(), buffers.pointers(), frames), std::bad_alloc);
    // The first request throws, so the module never gets as far as asking for the vector's
    // elements.
    EXPECT_EQ (failure.refusals(), 1u);
}

TEST_F (ModuleCountingTest, SeesLocksInsideTheModule)
{
    if (! ScopedAllocationCounter::lockCountingSupported())
        GTEST_SKIP() << "locks are not counted on this platform";
    set (fake::lockParam, 1.0);
    EXPECT_EQ (countOneBlock().locks, 1u);
}

} // namespace
} // namespace quillane::test
