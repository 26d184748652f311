#pragma once

#include "clap/abi/clap.h"

#include <cstdint>
#include <string_view>

namespace quillane::test
{

// The id a host sees for a parameter of this plug-in: the 32-bit string hash
// h = 31 h + c over the characters of its identifier.
inline clap_id parameterId (std::string_view identifier)
{
    std::uint32_t hash = 0;
    for (const unsigned char c : identifier)
        hash = 31u * hash + c;
    return hash;
}

} // namespace quillane::test
