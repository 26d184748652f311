#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps an embedded window repainting where the display's vertical blank
    never arrives. On Windows, JUCE hands a window's invalid areas to the
    system only when DXGI reports a vertical blank of its monitor; where no
    DXGI output matches the monitor or waiting for a blank fails (as under
    wine, whose DXGI does not implement the wait) the editor would never
    repaint after its first paint. While no blank has arrived for a few
    frames, a timer hands them over instead. */
class RepaintFallback : private juce::Timer
{
public:
    explicit RepaintFallback (juce::Component& window);
    ~RepaintFallback() override;

private:
    void timerCallback() override;

    juce::Component& window;
    juce::VBlankAttachment blanks;
    juce::uint32 lastBlankMs = 0;
};
