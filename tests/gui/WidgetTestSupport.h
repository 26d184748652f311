#pragma once

// Helpers for driving the editor's widgets without a window system: a
// recording host listener, a message-queue flush, pointer events delivered
// through JUCE's own mouse dispatch, and rendering into an image.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace juce
{
// JUCE's own dispatch step (its Linux plug-in client pumps the queue with it).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace widgettest
{
/** Runs every message already posted (asynchronous parameter listeners,
    async updaters, posted command messages). */
inline void flushMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

/** What a host hears from one parameter, in order. */
struct HostEvent
{
    enum class Kind
    {
        begin,
        value,
        end
    };

    Kind kind;
    float value = 0.0f;
};

class RecordingListener : public juce::AudioProcessorParameter::Listener
{
public:
    explicit RecordingListener (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~RecordingListener() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float newValue) override
    {
        events.push_back ({ HostEvent::Kind::value, newValue });
    }
    void parameterGestureChanged (int, bool starting) override
    {
        events.push_back ({ starting ? HostEvent::Kind::begin : HostEvent::Kind::end, 0.0f });
    }

    int count (HostEvent::Kind kind) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.kind == kind ? 1 : 0;
        return n;
    }

    /** True when the events form closed gestures only, every value inside one. */
    bool valuesInsideClosedGestures() const
    {
        int depth = 0;
        for (const auto& e : events)
        {
            if (e.kind == HostEvent::Kind::begin)
                ++depth;
            else if (e.kind == HostEvent::Kind::end)
                --depth;
            else if (depth != 1)
                return false;

            if (depth < 0 || depth > 1)
                return false;
        }
        return depth == 0;
    }

    std::vector<HostEvent> events;

private:
    juce::AudioProcessorParameter& parameter;
};

/** A desktop window without a window system: it puts a component "on the
    desktop" and hands pointer events to JUCE's mouse input source, so
    enter/exit, drags, double clicks and the wheel reach the component tree
    exactly as from a real window (hit testing, nested mouse listeners). */
class PointerWindow
{
public:
    explicit PointerWindow (juce::Component& content, juce::Rectangle<int> bounds);
    ~PointerWindow();

    void moveTo (juce::Point<float> position);
    void press (juce::Point<float> position);
    void dragTo (juce::Point<float> position);
    void release (juce::Point<float> position);
    void click (juce::Point<float> position);
    void doubleClick (juce::Point<float> position);
    /** A click of the right button. */
    void rightClick (juce::Point<float> position);
    void wheel (juce::Point<float> position, float deltaY);
    /** One wheel notch where the pointer is, `milliseconds` after the last
        event (negative: a clock that stepped back). */
    void wheelAfter (juce::int64 milliseconds, juce::Point<float> position, float deltaX, float deltaY);
    /** Moves the pointer off the window, so it leaves every component. */
    void leave();

private:
    class Host;
    class Peer;

    void send (juce::Point<float> position, juce::ModifierKeys mods);

    std::unique_ptr<Host> host;
    juce::int64 time = 0;
};

/** Whether real windows can be opened: an X display on Linux, and under
    wine too; for QUILLANE_TEST_NEEDS_DISPLAY. */
bool displayAvailable();

/** Paints the component and its children into an ARGB image of its size. */
juce::Image render (juce::Component& component);

/** For looking at a widget by eye: when $QUILLANE_GUI_SNAPSHOT_DIR is set,
    saves it there rendered six times enlarged over a mid-grey ground. */
void saveEnlargedSnapshot (juce::Component& component, const juce::String& name);
} // namespace widgettest
