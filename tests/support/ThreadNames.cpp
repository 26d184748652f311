/*
 * Counts threads by comparing each task's "comm" file with the given name. Linux keeps at most 15
 * characters of a thread name, so a longer one matches nothing.
 */
#include "tests/support/ThreadNames.h"

#if defined(__linux__)
 #include <filesystem>
 #include <fstream>
#endif

namespace quillane::testsupport
{
std::optional<int> countThreadsNamed (const std::string& name)
{
#if defined(__linux__)
    int count = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator ("/proc/self/task", error))
    {
        std::ifstream comm (task.path() / "comm");
        std::string threadName;
        std::getline (comm, threadName);
        count += threadName == name ? 1 : 0;
    }
    // Tells a listing that could not be opened from a true count of 0.
    if (error)
        return std::nullopt;
    return count;
#else
    (void) name;
    return std::nullopt;
#endif
}
} // namespace quillane::testsupport
