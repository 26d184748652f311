#pragma once

/** JUCE is initialised once per module when the first plug-in instance is
    created, and shut down when the last one goes; the thread that creates
    the first instance (the host's main thread, as a rule) thereby becomes
    JUCE's message thread. Safe to create and destroy from several threads at
    once. */
class ScopedJuceLifetime
{
public:
    ScopedJuceLifetime();
    ~ScopedJuceLifetime();

    ScopedJuceLifetime (const ScopedJuceLifetime&) = delete;
    ScopedJuceLifetime& operator= (const ScopedJuceLifetime&) = delete;
};
