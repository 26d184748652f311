#pragma once

#include <type_traits>

/** Runs the work of one CLAP entry point so that no C++ exception reaches
    the host, which called a C function. An exception (running out of
    memory, above all) becomes the call's own answer for failure: the
    value-initialised result, which is false, null, 0 or CLAP_PROCESS_ERROR
    for every entry point that returns something. */
template <typename Work>
auto guarded (Work&& work) noexcept -> decltype (work())
{
    try
    {
        return work();
    }
    catch (...)
    {
        if constexpr (! std::is_void_v<decltype (work())>)
            return {};
    }
}
