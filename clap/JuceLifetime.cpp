#include "clap/JuceLifetime.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <mutex>

namespace
{
// Hosts may create and destroy instances on several threads at once: the
// count and JUCE's start and stop change together under the lock, so JUCE
// never starts while it is stopping, nor stops while an instance is built.
std::mutex lifetimeLock;
int liveInstances = 0; // guarded by lifetimeLock
} // namespace

ScopedJuceLifetime::ScopedJuceLifetime()
{
    const std::lock_guard lock (lifetimeLock);
    ++liveInstances;
}

ScopedJuceLifetime::~ScopedJuceLifetime()
{
    const std::lock_guard lock (lifetimeLock);
    if (--liveInstances == 0)
        juce::shutdownJuce_GUI();
}

void ScopedJuceLifetime::startOnThisThread()
{
    const std::lock_guard lock (lifetimeLock);
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        juce::initialiseJuce_GUI();
}
