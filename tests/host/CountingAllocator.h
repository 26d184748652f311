#pragma once

#include <cstddef>

// Linking this library replaces the global operator new and delete (every form) with
// versions that count the calls made on a thread while a ScopedAllocationCounter is alive
// there. On Linux it also counts malloc, calloc and realloc (not in sanitizer builds, whose
// runtimes own those functions) and the blocking pthread lock calls (mutex lock, rwlock
// read and write lock). The executable exports these functions, so a CLAP module loaded
// with dlopen calls them too. Windows counts operator new and delete in the executable
// only: a DLL brings its own allocator, and lock counting is not supported.

namespace quillane::test
{

// Counts on the constructing thread, from construction on; other threads do not disturb
// it. Scopes nest: each sees the calls made since its own construction.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();
    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    // operator new calls, plus malloc, calloc and realloc calls where mallocCountingSupported().
    std::size_t allocations() const;
    // The bytes those calls asked for.
    std::size_t bytesAllocated() const;
    // operator delete calls with a non-null pointer.
    std::size_t deallocations() const;
    // Blocking pthread lock calls; always 0 where lockCountingSupported() is false.
    std::size_t locks() const;

    static bool mallocCountingSupported();
    static bool lockCountingSupported();
    // Whether a dynamically loaded module's allocations and locks are counted as well.
    static bool coversLoadedModules();

private:
    std::size_t m_allocationsAtStart;
    std::size_t m_bytesAtStart;
    std::size_t m_deallocationsAtStart;
    std::size_t m_locksAtStart;
};

// While alive, every throwing operator new on the constructing thread throws std::bad_alloc
// and every nothrow form returns null, as when memory runs out; malloc is left alone. The
// operator new of a loaded module fails too where ScopedAllocationCounter::coversLoadedModules().
class ScopedAllocationFailure
{
public:
    ScopedAllocationFailure();
    ~ScopedAllocationFailure();
    ScopedAllocationFailure (const ScopedAllocationFailure&) = delete;
    ScopedAllocationFailure& operator= (const ScopedAllocationFailure&) = delete;

    // operator new calls refused since construction.
    std::size_t refusals() const;

private:
    std::size_t m_refusalsAtStart;
};

namespace detail
{
// Called by the replaced functions; count only while a scope is alive on this thread.
void countAllocation (std::size_t bytes) noexcept;
void countLock() noexcept;
// malloc that the counting malloc does not see (used by operator new, which counts itself).
void* uncountedMalloc (std::size_t size) noexcept;
bool mallocInterposed() noexcept;
bool locksInterposed() noexcept;
} // namespace detail

} // namespace quillane::test
