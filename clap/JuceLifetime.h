#pragma once

/** Keeps JUCE alive while any plug-in instance lives, and runs it on the
    host's main thread. CLAP lets a host create an instance on any thread (a
    worker it may end afterwards) but calls init on its main thread, which
    also runs the editor. So the first init starts JUCE, not the first
    creation: its thread becomes JUCE's message thread, which owns JUCE's
    message queue (on Windows a window of that thread) and is the thread the
    editor's gestures are taken from. The first instance is built before
    JUCE starts: nothing in an instance's construction needs the message
    thread. JUCE stops when the last instance goes. Safe to create and
    destroy from several threads at once. */
class ScopedJuceLifetime
{
public:
    ScopedJuceLifetime();
    ~ScopedJuceLifetime();

    ScopedJuceLifetime (const ScopedJuceLifetime&) = delete;
    ScopedJuceLifetime& operator= (const ScopedJuceLifetime&) = delete;

    /** [main-thread] From init: starts JUCE on the calling thread unless it
        runs already. Only while an instance lives. */
    static void startOnThisThread();
};
