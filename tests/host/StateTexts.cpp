/*
 * Builds strings for state tests, by repeating a text or by wrapping an XML fragment, inserted as
 * it is, in a state element.
 */
#include "tests/host/StateTexts.h"

namespace quillane::test
{
std::string repeated (const std::string& text, std::size_t count)
{
    std::string result;
    result.reserve (text.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        result += text;
    return result;
}

std::string stateWithTree (const std::string& treeXml)
{
    return "<state>" + treeXml + "<param uid=\"global_mix\" val=\"0.5\"/></state>";
}
} // namespace quillane::test
