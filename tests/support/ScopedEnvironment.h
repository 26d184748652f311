#pragma once

#include <optional>
#include <string>

namespace quillane::testsupport
{
/** The value of an environment variable of this process; nullopt when unset. */
std::optional<std::string> environmentVariable (const std::string& name);

/** Sets an environment variable of this process, or removes it (nullopt).
    The change is seen by getenv, by the C runtime that a loaded module
    shares with the test, and on Windows by GetEnvironmentVariable too. */
void setEnvironmentVariable (const std::string& name, const std::optional<std::string>& value);

/** Sets or removes an environment variable for the object's lifetime, then
    puts back what it was. */
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironmentVariable();

    ScopedEnvironmentVariable (const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator= (const ScopedEnvironmentVariable&) = delete;

private:
    std::string name;
    std::optional<std::string> previous;
};
} // namespace quillane::testsupport
