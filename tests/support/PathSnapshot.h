#pragma once

#include <filesystem>
#include <string>

namespace quillane::testsupport
{
/** What lies at a path, in a few words that differ when it changes: nothing,
    a link and its target, a folder, a pipe or another special file, or a
    regular file with its size and a hash of its content. Links are not
    followed. */
std::string snapshotOf (const std::filesystem::path& path);
} // namespace quillane::testsupport
