/*
 * Derives the address-based fields from one string; "updates.xml" is joined on without a
 * separator, so the address must end in a slash.
 */
#include "core/ProcessorOptions.h"

namespace gin
{
ProcessorOptions& ProcessorOptions::withUrl (const juce::String& address)
{
    url = address;
    updatesURL = address + "updates.xml";
    urlTitle = "Visit " + address;
    devId = reverseDomainOf (address);
    return *this;
}

juce::String ProcessorOptions::reverseDomainOf (const juce::String& address)
{
    auto parts = juce::StringArray::fromTokens (juce::URL (address).getDomain(), ".", {});
    juce::StringArray reversed;
    // Counting down from the last part reverses the domain.
    for (int i = parts.size(); --i >= 0;)
        reversed.add (parts[i]);

    return reversed.joinIntoString (".");
}
} // namespace gin
