#pragma once

#include "core/IdentifierTextOrder.h"
#include "core/Parameter.h"

#include <functional>
#include <map>
#include <vector>

namespace gin
{
class Processor;
}

/** Lookup from parameter identifier to parameter, filled once during the
    processor's construction and only read afterwards, so both threads use it
    without a lock. */
class ParameterManager
{
public:
    ParameterManager (gin::Processor& processor, std::function<void (gin::Processor&)> create);

    /** The parameter of that identifier, or null. */
    gin::Parameter* getParameter (const juce::Identifier& id) const;

    /** Every identifier, sorted by text. */
    std::vector<juce::Identifier> getParameterIds() const;

private:
    std::map<juce::Identifier, gin::Parameter*, IdentifierTextOrder> parameters;
};
