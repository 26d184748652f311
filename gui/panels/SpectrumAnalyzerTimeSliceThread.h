#pragma once

#include <juce_core/juce_core.h>

#include <thread>

/** The one "fft" time-slice thread of the module, shared by the analysers
    of every open editor of every plug-in instance: created by the first
    analyser, deleted by the last one to leave (message thread; creation and
    deletion under the singleton's lock).

    The time-slice loop runs on a joinable native thread, not one that JUCE
    starts detached: deleting the singleton waits for the loop to end and
    joins the thread, so no thread of the module is left running when the
    host unloads it, and the thread is never killed. */
class SpectrumAnalyzerTimeSliceThread : public juce::TimeSliceThread
{
public:
    ~SpectrumAnalyzerTimeSliceThread() override;

    /** Adds a client, creating and starting the thread when there is none. */
    static void addClient (juce::TimeSliceClient* client);

    /** Removes a client (waiting while its slice runs) without ever creating
        the thread; the last client to leave deletes the thread. */
    static void removeClient (juce::TimeSliceClient* client);

    JUCE_DECLARE_SINGLETON (SpectrumAnalyzerTimeSliceThread, false)

private:
    SpectrumAnalyzerTimeSliceThread();

    std::thread worker;

    JUCE_DECLARE_NON_COPYABLE (SpectrumAnalyzerTimeSliceThread)
};
