#include "gui/panels/SpectrumAnalyzerTimeSliceThread.h"

JUCE_IMPLEMENT_SINGLETON (SpectrumAnalyzerTimeSliceThread)

SpectrumAnalyzerTimeSliceThread::SpectrumAnalyzerTimeSliceThread() : juce::TimeSliceThread ("fft")
{
    // Started means running under its name, when the constructor returns.
    juce::WaitableEvent named;
    worker = std::thread ([this, &named] {
        juce::Thread::setCurrentThreadName (getThreadName());
        named.signal();
        juce::TimeSliceThread::run();
    });
    named.wait();
}

SpectrumAnalyzerTimeSliceThread::~SpectrumAnalyzerTimeSliceThread()
{
    // No client is left, so the loop ends at its next check; wait for it
    // however long that takes rather than kill it.
    signalThreadShouldExit();
    notify();
    if (worker.joinable())
        worker.join();

    clearSingletonInstance();
}

void SpectrumAnalyzerTimeSliceThread::addClient (juce::TimeSliceClient* client)
{
    if (auto* thread = getInstance())
        thread->addTimeSliceClient (client);
}

void SpectrumAnalyzerTimeSliceThread::removeClient (juce::TimeSliceClient* client)
{
    auto* thread = getInstanceWithoutCreating();
    if (thread == nullptr)
        return;

    thread->removeTimeSliceClient (client);
    if (thread->getNumClients() == 0)
        deleteInstance();
}
