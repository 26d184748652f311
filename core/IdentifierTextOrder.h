#pragma once

#include <juce_core/juce_core.h>

/** Orders identifiers by their text, so that maps keyed by identifier keep
    the same order from run to run. */
struct IdentifierTextOrder
{
    bool operator() (const juce::Identifier& a, const juce::Identifier& b) const
    {
        return a.toString().compare (b.toString()) < 0;
    }
};
