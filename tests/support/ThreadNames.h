#pragma once

#include <optional>
#include <string>

namespace quillane::testsupport
{
/** How many threads of this process carry the name (Linux, from
    /proc/self/task); nullopt where threads cannot be listed by name. */
std::optional<int> countThreadsNamed (const std::string& name);
} // namespace quillane::testsupport
