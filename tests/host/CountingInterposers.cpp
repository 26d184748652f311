// Linux: counting wrappers around malloc, calloc, realloc and the blocking pthread locks.
// The wrappers are defined in the executable, which exports them (see
// CountingAllocator.dynlist), so they take the place of the C library's functions for
// every loaded module. malloc and friends forward to the C library's own entry points;
// the lock functions forward to the next definition found after the executable.
#include "tests/host/CountingAllocator.h"

#include <cstdlib>

#if defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  #define QUILLANE_SANITIZER_RUNTIME 1
 #endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define QUILLANE_SANITIZER_RUNTIME 1
#endif

#if defined(__linux__) && ! defined(QUILLANE_SANITIZER_RUNTIME)
 #define QUILLANE_COUNT_MALLOC 1
#endif
#if defined(__linux__)
 #define QUILLANE_COUNT_LOCKS 1
#endif

#if defined(QUILLANE_COUNT_LOCKS)
 #include <atomic>
 #include <cstring>
 #include <dlfcn.h>
 #include <pthread.h>
#endif

namespace detail = quillane::test::detail;

#if defined(QUILLANE_COUNT_MALLOC)

extern "C"
{
    void* __libc_malloc (std::size_t size);
    void* __libc_calloc (std::size_t count, std::size_t size);
    void* __libc_realloc (void* pointer, std::size_t size);

    void* malloc (std::size_t size) noexcept
    {
        detail::countAllocation (size);
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size) noexcept
    {
        detail::countAllocation (count * size);
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, std::size_t size) noexcept
    {
        detail::countAllocation (size);
        return __libc_realloc (pointer, size);
    }
}

void* detail::uncountedMalloc (std::size_t size) noexcept
{
    return __libc_malloc (size);
}

bool detail::mallocInterposed() noexcept
{
    return true;
}

#else

void* detail::uncountedMalloc (std::size_t size) noexcept
{
    return std::malloc (size);
}

bool detail::mallocInterposed() noexcept
{
    return false;
}

#endif

#if defined(QUILLANE_COUNT_LOCKS)

namespace
{

template <typename Function>
Function nextDefinition (std::atomic<Function>& slot, const char* name) noexcept
{
    Function function = slot.load (std::memory_order_acquire);
    if (! function)
    {
        void* symbol = dlsym (RTLD_NEXT, name);
        std::memcpy (&function, &symbol, sizeof function);
        slot.store (function, std::memory_order_release);
    }
    return function;
}

using MutexLock = int (*) (pthread_mutex_t*);
using RwLock = int (*) (pthread_rwlock_t*);

std::atomic<MutexLock> s_mutexLock { nullptr };
std::atomic<RwLock> s_readLock { nullptr };
std::atomic<RwLock> s_writeLock { nullptr };

// Resolved before main, so that no dlsym runs inside a counting scope.
const bool s_resolved = nextDefinition (s_mutexLock, "pthread_mutex_lock")
                        && nextDefinition (s_readLock, "pthread_rwlock_rdlock")
                        && nextDefinition (s_writeLock, "pthread_rwlock_wrlock");

} // namespace

extern "C"
{
    int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
    {
        detail::countLock();
        return nextDefinition (s_mutexLock, "pthread_mutex_lock") (mutex);
    }

    int pthread_rwlock_rdlock (pthread_rwlock_t* lock) noexcept
    {
        detail::countLock();
        return nextDefinition (s_readLock, "pthread_rwlock_rdlock") (lock);
    }

    int pthread_rwlock_wrlock (pthread_rwlock_t* lock) noexcept
    {
        detail::countLock();
        return nextDefinition (s_writeLock, "pthread_rwlock_wrlock") (lock);
    }
}

bool detail::locksInterposed() noexcept
{
    return s_resolved;
}

#else

bool detail::locksInterposed() noexcept
{
    return false;
}

#endif
