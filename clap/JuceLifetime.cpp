#include "clap/JuceLifetime.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
int liveInstances = 0; // only touched on the host's main thread
} // namespace

ScopedJuceLifetime::ScopedJuceLifetime()
{
    if (liveInstances++ == 0)
        juce::initialiseJuce_GUI();
}

ScopedJuceLifetime::~ScopedJuceLifetime()
{
    if (--liveInstances == 0)
        juce::shutdownJuce_GUI();
}
