#pragma once

/** JUCE is initialised once per module, on the host's main thread, when the
    first plug-in instance is created, and shut down when the last one goes.
    The host's main thread thereby becomes JUCE's message thread. */
class ScopedJuceLifetime
{
public:
    ScopedJuceLifetime();
    ~ScopedJuceLifetime();

    ScopedJuceLifetime (const ScopedJuceLifetime&) = delete;
    ScopedJuceLifetime& operator= (const ScopedJuceLifetime&) = delete;
};
