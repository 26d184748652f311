#include "gui/toolkit/Transition.h"

#include <algorithm>
#include <cmath>

void LinearTransition::step()
{
    // A target that is no number would never be reached: stop where it is.
    if (! std::isfinite (target))
        target = current;

    current = target > current ? std::min (current + stepSize, target) : std::max (current - stepSize, target);
}

bool LinearTransition::isFinished() const
{
    // A target that is no number can never be reached: it counts as arrived.
    return current == target || ! std::isfinite (target);
}

TransitionHost::~TransitionHost()
{
    stopTimer();
}

void TransitionHost::addTransition (Transition* transition)
{
    if (transition == nullptr)
        return;

    transitions.insert (transition);
    if (! isTimerRunning())
        startTimer (33);
}

void TransitionHost::timerCallback()
{
    // Inserting into the set (an update callback may add a transition)
    // leaves the walk's position valid.
    for (auto* transition : transitions)
    {
        transition->step();
        if (transition->onUpdate)
            transition->onUpdate();
    }

    std::erase_if (transitions, [] (const Transition* t) { return t->isFinished(); });

    if (transitions.empty())
        stopTimer();
}
