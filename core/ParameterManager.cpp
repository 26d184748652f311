/*
 * Runs the creation callback, then indexes by identifier what the processor holds, so a lookup
 * needs no walk through the whole parameter list.
 */
#include "core/ParameterManager.h"

#include "core/Processor.h"

ParameterManager::ParameterManager (gin::Processor& processor, std::function<void (gin::Processor&)> create)
{
    create (processor);
    // Indexing follows creation, since a parameter added later would not be found here.
    for (auto* parameter : processor.getAllParameters())
        parameters[juce::Identifier (parameter->getUid())] = parameter;
}

gin::Parameter* ParameterManager::getParameter (const juce::Identifier& id) const
{
    const auto found = parameters.find (id);
    return found == parameters.end() ? nullptr : found->second;
}

std::vector<juce::Identifier> ParameterManager::getParameterIds() const
{
    std::vector<juce::Identifier> ids;
    ids.reserve (parameters.size());
    for (const auto& entry : parameters)
        ids.push_back (entry.first);
    return ids;
}
