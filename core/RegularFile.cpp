#include "core/RegularFile.h"

#include <optional>

#if JUCE_WINDOWS
 #ifndef WIN32_LEAN_AND_MEAN
  #define WIN32_LEAN_AND_MEAN
 #endif
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#else
 #include <cerrno>
 #include <cstdlib>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>

 #include <memory>
#endif

namespace kel
{
namespace
{
using Status = RegularFile::Status;

RegularFile missing()
{
    return { Status::missing, {} };
}

RegularFile refused()
{
    return { Status::refused, {} };
}

/** Reads up to one byte more than maxBytes with readSome (bytes asked for,
    buffer) -> bytes read, 0 at the end, negative on an error. */
template <typename ReadSome>
RegularFile readAtMost (size_t maxBytes, ReadSome&& readSome)
{
    RegularFile file { Status::read, {} };
    char chunk[16384];
    for (;;)
    {
        const auto wanted = juce::jmin (sizeof (chunk), maxBytes + 1 - file.bytes.getSize());
        const auto got = readSome (chunk, wanted);
        if (got < 0)
            return refused();
        if (got == 0)
            return file;

        file.bytes.append (chunk, (size_t) got);
        if (file.bytes.getSize() > maxBytes)
            return refused();
    }
}
} // namespace

#if JUCE_WINDOWS
RegularFile RegularFile::read (const juce::File& file, size_t maxBytes)
{
    const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        const auto error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? missing() : refused();
    }

    LARGE_INTEGER size {};
    auto result = refused();
    if (GetFileType (handle) == FILE_TYPE_DISK && GetFileSizeEx (handle, &size)
        && (juce::uint64) size.QuadPart <= maxBytes)
        result = readAtMost (maxBytes, [handle] (char* buffer, size_t wanted) -> long long {
            DWORD got = 0;
            return ReadFile (handle, buffer, (DWORD) wanted, &got, nullptr) ? (long long) got : -1;
        });

    CloseHandle (handle);
    return result;
}

namespace
{
/** The file a replacement of the path writes: see RegularFile::replace.
    Links are followed one by one (a relative target from the link's folder),
    at most 40 deep. A reparse point that is no link (a cloud file, say)
    counts as the file itself. */
std::optional<juce::File> fileToReplace (const juce::File& file)
{
    auto target = file;
    for (int links = 0; target.isSymbolicLink(); ++links)
    {
        const auto next = target.getNativeLinkedTarget();
        if (next.isEmpty())
            break;
        if (links == 40)
            return std::nullopt;
        target = target.getSiblingFile (next);
    }

    if (target == file)
        return file.isDirectory() ? std::nullopt : std::optional (file);
    if (! target.exists())
        return file;
    return target.existsAsFile() ? std::optional (target) : std::nullopt;
}
} // namespace
#else
RegularFile RegularFile::read (const juce::File& file, size_t maxBytes)
{
    const auto path = file.getFullPathName();
    const auto isSmallRegularFile = [maxBytes] (const struct stat& info) {
        return S_ISREG (info.st_mode) && info.st_size >= 0 && (juce::uint64) info.st_size <= maxBytes;
    };

    // Looked at before it is opened, following links: opening a pipe would
    // wait for a writer, and opening a device may act on it.
    struct stat info
    {
    };
    if (::stat (path.toRawUTF8(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? missing() : refused();
    if (! isSmallRegularFile (info))
        return refused();

    // Should a pipe be swapped in meanwhile, O_NONBLOCK keeps the open from
    // waiting and the second look refuses it.
    const auto descriptor = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT ? missing() : refused();

    auto result = refused();
    if (::fstat (descriptor, &info) == 0 && isSmallRegularFile (info))
        result = readAtMost (maxBytes, [descriptor] (char* buffer, size_t wanted) -> long long {
            for (;;)
            {
                const auto got = ::read (descriptor, buffer, wanted);
                if (got >= 0 || errno != EINTR)
                    return (long long) got;
            }
        });

    ::close (descriptor);
    return result;
}

namespace
{
/** The file a replacement of the path writes: see RegularFile::replace. A
    link is resolved by the system, through every link on the way. */
std::optional<juce::File> fileToReplace (const juce::File& file)
{
    const auto path = file.getFullPathName();
    struct stat info
    {
    };
    if (::lstat (path.toRawUTF8(), &info) != 0)
        return errno == ENOENT ? std::optional (file) : std::nullopt;
    if (S_ISREG (info.st_mode))
        return file;
    if (! S_ISLNK (info.st_mode))
        return std::nullopt;

    const std::unique_ptr<char, decltype (&std::free)> target (::realpath (path.toRawUTF8(), nullptr), &std::free);
    if (target == nullptr)
        return errno == ENOENT || errno == ENOTDIR ? std::optional (file) : std::nullopt;
    if (::stat (target.get(), &info) != 0 || ! S_ISREG (info.st_mode))
        return std::nullopt;
    return juce::File (juce::String::fromUTF8 (target.get()));
}
} // namespace
#endif

bool RegularFile::replace (const juce::File& file, const void* data, size_t numBytes)
{
    const auto target = fileToReplace (file);
    if (! target.has_value())
        return false;

    const juce::TemporaryFile temporary (*target);
    {
        juce::FileOutputStream out (temporary.getFile());
        if (! out.openedOk() || ! out.write (data, numBytes))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace kel
