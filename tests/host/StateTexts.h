#pragma once

#include <cstddef>
#include <string>

namespace quillane::test
{
/** text, count times over. */
std::string repeated (const std::string& text, std::size_t count);

/** A host state whose "state" tree is treeXml, setting the global mix to 0.5. */
std::string stateWithTree (const std::string& treeXml);
} // namespace quillane::test
