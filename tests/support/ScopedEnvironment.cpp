/*
 * Reads and writes environment variables, with nullopt standing for an unset one in both
 * directions. The scoped class builds on that pair: what it read at construction is what it writes
 * back at destruction.
 */
#include "tests/support/ScopedEnvironment.h"

#include <cstdlib>
#include <utility>

namespace quillane::testsupport
{
std::optional<std::string> environmentVariable (const std::string& name)
{
    // Copied at once, since a later change to the environment may invalidate getenv's pointer.
    if (const char* value = std::getenv (name.c_str()))
        return std::string (value);

    return std::nullopt;
}

void setEnvironmentVariable (const std::string& name, const std::optional<std::string>& value)
{
#if defined(_WIN32)
    // An empty value removes the variable; Windows has no empty variables.
    ::_putenv_s (name.c_str(), value.has_value() ? value->c_str() : "");
#else
    if (value.has_value())
        ::setenv (name.c_str(), value->c_str(), 1);
    else
        ::unsetenv (name.c_str());
#endif
}

// `name` is declared before `previous`, so the old value is looked up with the member already
// filled, not the moved-from parameter.
ScopedEnvironmentVariable::ScopedEnvironmentVariable (std::string name_, const std::optional<std::string>& value)
    : name (std::move (name_)), previous (environmentVariable (name))
{
    setEnvironmentVariable (name, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    setEnvironmentVariable (name, previous);
}
} // namespace quillane::testsupport
