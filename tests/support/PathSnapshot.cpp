/*
 * Reduces the state of a path to a short string, so that two calls can be compared to see whether
 * anything there changed. The kind of entry picks the text, and only a regular file is opened.
 */
#include "tests/support/PathSnapshot.h"

#include <fstream>
#include <iterator>

namespace quillane::testsupport
{
std::string snapshotOf (const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Reads the entry itself: following links would report a dangling link as nothing.
    const auto status = fs::symlink_status (path, error);
    switch (status.type())
    {
        case fs::file_type::not_found:
            return "nothing";
        case fs::file_type::symlink:
            return "a link to " + fs::read_symlink (path, error).string();
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a pipe";
        case fs::file_type::regular:
        {
            std::ifstream in (path, std::ios::binary);
            const std::string content ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
            // std::hash need only agree within one run of a program, so compare snapshots taken by
            // the same process.
            return "a file of " + std::to_string (content.size()) + " bytes, hash "
                   + std::to_string (std::hash<std::string> {}(content));
        }
        default:
            return "a special file";
    }
}
} // namespace quillane::testsupport
