#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <set>

/** An animated value, stepped once per tick by a TransitionHost. */
class Transition
{
public:
    virtual ~Transition() = default;

    /** Advances one tick. */
    virtual void step() = 0;
    /** True when the value has arrived. */
    virtual bool isFinished() const = 0;

    /** Called after every step; owners repaint themselves here. */
    std::function<void()> onUpdate;
};

/** Moves `current` towards `target` by `stepSize` per tick, landing exactly
    on the target. A non-finite target counts as arrived: the transition ends
    where it is. */
class LinearTransition : public Transition
{
public:
    void step() override;
    bool isFinished() const override;

    float current = 0.0f;
    float target = 0.0f;
    float stepSize = 0.0f;
};

/** The animated state of a toggle button. */
class ToggleTransition : public LinearTransition
{
};

/** Steps the running transitions on a 33 ms timer that runs only while one
    of them is unfinished. The transitions belong to the host's owner. */
class TransitionHost : private juce::Timer
{
public:
    ~TransitionHost() override;

    /** Starts (or keeps) animating the transition; the timer starts if it is
        stopped and otherwise keeps its phase. */
    void addTransition (Transition* transition);

    /** True while a transition is unfinished (the timer runs). */
    bool isAnimating() const noexcept { return isTimerRunning(); }

protected:
    void timerCallback() override;

private:
    std::set<Transition*> transitions;
};
