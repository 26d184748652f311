/*
 * Sends the global allocation operators through a few helpers that keep totals per thread. A new
 * first checks for a failure scope, then counts, then allocates; a delete counts and frees. The
 * counting totals only grow, and only while a counting scope is alive, so a scope stores their
 * values at its start and reports the difference. The detail functions let code outside the
 * operators feed the same totals.
 */
#include "tests/host/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace quillane::test
{

namespace
{

// Constant-initialised, so touching them needs no allocation and no lock.
thread_local unsigned t_activeScopes = 0;
thread_local std::size_t t_allocations = 0;
thread_local std::size_t t_bytes = 0;
thread_local std::size_t t_deallocations = 0;
thread_local std::size_t t_locks = 0;
thread_local unsigned t_failingScopes = 0;
thread_local std::size_t t_refusals = 0;

// Whether operator new must fail on this thread now; counts the refusal.
bool refuseAllocation() noexcept
{
    if (t_failingScopes == 0)
        return false;
    // The callers return before countAllocation, so a refused request shows up in refusals() but
    // not in allocations().
    ++t_refusals;
    return true;
}

void countDeallocation (void* pointer) noexcept
{
    // Deleting null is legal and frees nothing, so it is not counted.
    if (pointer && t_activeScopes > 0)
        ++t_deallocations;
}

void* allocateOrNull (std::size_t size) noexcept
{
    if (refuseAllocation())
        return nullptr;
    detail::countAllocation (size);
    // operator new must return a non-null pointer even for size 0, which malloc need not do, so
    // one byte is requested; the count still records 0 bytes. A plain malloc here could be counted
    // a second time by an interposed malloc.
    return detail::uncountedMalloc (size == 0 ? 1 : size);
}

void* allocateAlignedOrNull (std::size_t size, std::align_val_t alignment) noexcept
{
    if (refuseAllocation())
        return nullptr;
    detail::countAllocation (size);
    std::size_t align = static_cast<std::size_t> (alignment);
    // posix_memalign rejects alignments below the size of a pointer: with 8-byte pointers, a
    // request for 4 is raised to 8.
    if (align < sizeof (void*))
        align = sizeof (void*);
    if (size == 0)
        size = 1;
#if defined(_WIN32)
    return _aligned_malloc (size, align);
#else
    void* pointer = nullptr;
    // The return code decides, because the pointer's value is not dependable after a failure.
    return posix_memalign (&pointer, align, size) == 0 ? pointer : nullptr;
#endif
}

// operator new's contract: call the new-handler until it succeeds, or throw. A failure
// scope throws at once: no new-handler can make memory appear there.
template <typename Allocate>
void* allocateOrThrow (Allocate allocate)
{
    for (;;)
    {
        // Each pass counts again, so a request that succeeds after one handler call adds two
        // allocations.
        if (void* pointer = allocate())
            return pointer;
        const std::new_handler handler = std::get_new_handler();
        if (! handler || t_failingScopes > 0)
            throw std::bad_alloc();
        handler();
    }
}

void release (void* pointer) noexcept
{
    countDeallocation (pointer);
    std::free (pointer);
}

void releaseAligned (void* pointer) noexcept
{
    countDeallocation (pointer);
#if defined(_WIN32)
    // Blocks from _aligned_malloc must not go to free, which is why the aligned deletes have their
    // own release function.
    _aligned_free (pointer);
#else
    std::free (pointer);
#endif
}

} // namespace

void detail::countAllocation (std::size_t bytes) noexcept
{
    if (t_activeScopes > 0)
    {
        ++t_allocations;
        t_bytes += bytes;
    }
}

void detail::countLock() noexcept
{
    if (t_activeScopes > 0)
        ++t_locks;
}

// The snapshots make nesting work without resetting anything. If the outer scope starts at 10,
// three allocations follow, and an inner scope starts at 13 and sees two more, the inner reports 2
// and the outer 5.
ScopedAllocationCounter::ScopedAllocationCounter()
    : m_allocationsAtStart (t_allocations),
      m_bytesAtStart (t_bytes),
      m_deallocationsAtStart (t_deallocations),
      m_locksAtStart (t_locks)
{
    ++t_activeScopes;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    --t_activeScopes;
}

std::size_t ScopedAllocationCounter::allocations() const
{
    // The total is thread-local, so this has to be called on the thread that built the scope; on
    // another one the difference is meaningless.
    return t_allocations - m_allocationsAtStart;
}

std::size_t ScopedAllocationCounter::bytesAllocated() const
{
    return t_bytes - m_bytesAtStart;
}

std::size_t ScopedAllocationCounter::deallocations() const
{
    return t_deallocations - m_deallocationsAtStart;
}

std::size_t ScopedAllocationCounter::locks() const
{
    return t_locks - m_locksAtStart;
}

bool ScopedAllocationCounter::mallocCountingSupported()
{
    return detail::mallocInterposed();
}

bool ScopedAllocationCounter::lockCountingSupported()
{
    return detail::locksInterposed();
}

ScopedAllocationFailure::ScopedAllocationFailure() : m_refusalsAtStart (t_refusals)
{
    // A depth rather than a flag, so the end of an inner scope leaves the outer one still
    // refusing.
    ++t_failingScopes;
}

ScopedAllocationFailure::~ScopedAllocationFailure()
{
    --t_failingScopes;
}

std::size_t ScopedAllocationFailure::refusals() const
{
    return t_refusals - m_refusalsAtStart;
}

bool ScopedAllocationCounter::coversLoadedModules()
{
#if defined(_WIN32)
    return false;
#else
    return true;
#endif
}

} // namespace quillane::test

using quillane::test::allocateAlignedOrNull;
using quillane::test::allocateOrNull;
using quillane::test::allocateOrThrow;
using quillane::test::release;
using quillane::test::releaseAligned;

void* operator new (std::size_t size)
{
    return allocateOrThrow ([=] { return allocateOrNull (size); });
}

void* operator new[] (std::size_t size)
{
    return allocateOrThrow ([=] { return allocateOrNull (size); });
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull (size);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull (size);
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow ([=] { return allocateAlignedOrNull (size, alignment); });
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow ([=] { return allocateAlignedOrNull (size, alignment); });
}

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAlignedOrNull (size, alignment);
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAlignedOrNull (size, alignment);
}

void operator delete (void* pointer) noexcept
{
    release (pointer);
}

void operator delete[] (void* pointer) noexcept
{
    release (pointer);
}

// The size is ignored: free needs only the pointer, and bytes are totalled for allocations alone.
void operator delete (void* pointer, std::size_t) noexcept
{
    release (pointer);
}

void operator delete[] (void* pointer, std::size_t) noexcept
{
    release (pointer);
}

// Runs when a constructor throws inside a nothrow new expression, so that block is counted and
// freed like the others.
void operator delete (void* pointer, const std::nothrow_t&) noexcept
{
    release (pointer);
}

void operator delete[] (void* pointer, const std::nothrow_t&) noexcept
{
    release (pointer);
}

// The aligned deletes must match the aligned news, as the two families use different allocators on
// Windows.
void operator delete (void* pointer, std::align_val_t) noexcept
{
    releaseAligned (pointer);
}

void operator delete[] (void* pointer, std::align_val_t) noexcept
{
    releaseAligned (pointer);
}

void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept
{
    releaseAligned (pointer);
}

void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept
{
    releaseAligned (pointer);
}

void operator delete (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    releaseAligned (pointer);
}

void operator delete[] (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    releaseAligned (pointer);
}
