/*
 * Each vertical blank stamps lastBlankMs, and a 16 ms timer flushes pending repaints itself once
 * that stamp is at least 100 ms old.
 */
#include "clap/RepaintFallback.h"

namespace
{
constexpr int frameMs = 16;
constexpr juce::uint32 missingBlankMs = 100;
} // namespace

RepaintFallback::RepaintFallback (juce::Component& window_)
    : window (window_),
      blanks (&window_, [this] { lastBlankMs = juce::Time::getMillisecondCounter(); }),
      lastBlankMs (juce::Time::getMillisecondCounter())
{
    startTimer (frameMs);
}

RepaintFallback::~RepaintFallback()
{
    stopTimer();
}

void RepaintFallback::timerCallback()
{
    // Unsigned subtraction keeps the age right when the counter wraps: 20 - 4294967286 gives 30.
    if (juce::Time::getMillisecondCounter() - lastBlankMs < missingBlankMs)
        return;

    if (auto* peer = window.getPeer())
        peer->performAnyPendingRepaintsNow();
}
