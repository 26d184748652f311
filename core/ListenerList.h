#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kel
{
/** An ordered list of listeners (not owned) that stays consistent while it
    tells them something: a listener removed during a call is not told any
    more, one added is told from the next call on, and every other listener
    is told exactly once, in list order. A listener's reaction may start
    another call on the same list; every running call keeps its own place.
    Used by one thread only (the message thread here). */
template <typename Listener>
class ListenerList
{
public:
    /** Appends the listener, unless it is in the list already. */
    void add (Listener* listener)
    {
        if (std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
            listeners.push_back (listener);
    }

    void remove (Listener* listener)
    {
        const auto found = std::find (listeners.begin(), listeners.end(), listener);
        if (found == listeners.end())
            return;

        const auto position = (size_t) std::distance (listeners.begin(), found);
        listeners.erase (found);

        for (auto* call = activeCall; call != nullptr; call = call->outer)
        {
            if (position < call->next)
                --call->next;
            if (position < call->end)
                --call->end;
        }
    }

    /** Empties the list; the calls that are running tell nobody more. */
    void clear()
    {
        listeners.clear();

        for (auto* call = activeCall; call != nullptr; call = call->outer)
            call->next = call->end = 0;
    }

    /** Calls tell (Listener&) for every listener that is in the list when
        the call starts and is still in it when its turn comes. */
    template <typename Function>
    void call (Function&& tell)
    {
        Call call { 0, listeners.size(), activeCall };
        activeCall = &call;
        const juce::ScopeGuard restore { [this, &call] { activeCall = call.outer; } };

        while (call.next < call.end)
            tell (*listeners[call.next++]);
    }

private:
    /** The place of one running call; nested calls form a chain. */
    struct Call
    {
        size_t next = 0;
        size_t end = 0;
        Call* outer = nullptr;
    };

    std::vector<Listener*> listeners;
    Call* activeCall = nullptr;
};
} // namespace kel
