/*
 * Checks how a value moves to its target in fixed steps, and how a host steps several such
 * transitions and drops each one that has arrived. The timer callback is called by hand, so
 * results are counted in ticks and not in time.
 */
#include "gui/toolkit/Transition.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <limits>

namespace
{
/** A host whose ticks the test runs itself. */
struct ManualHost : TransitionHost
{
    void tick() { timerCallback(); }
};

struct Sweep
{
    float from, to, step;
    int ticks;
};

class LinearSweep : public ::testing::TestWithParam<Sweep>
{
};

TEST_P (LinearSweep, FinishesExactlyOnTheTargetAfterTheExpectedTicks)
{
    const auto sweep = GetParam();
    LinearTransition t;
    t.current = sweep.from;
    t.target = sweep.to;
    t.stepSize = sweep.step;

    int ticks = 0;
    // The cap of 100 keeps a transition that does not arrive from looping for ever; the tick count
    // then fails the test.
    while (! t.isFinished() && ticks < 100)
    {
        t.step();
        ++ticks;
    }
    EXPECT_EQ (ticks, sweep.ticks);
    // Compared without tolerance: the last step has to land on the target itself, not near it.
    EXPECT_EQ (t.current, sweep.to);
}

// From 0 to 0.7 the values are 0.2, 0.4, 0.6 and then 0.7 instead of 0.8. The last row starts on
// its target and takes no step.
INSTANTIATE_TEST_SUITE_P (Transitions, LinearSweep,
                          ::testing::Values (Sweep { 1.0f, 0.0f, 0.2f, 6 }, // float rounding leaves ~3e-8 after five
                                             Sweep { 0.0f, 1.0f, 0.2f, 5 },
                                             Sweep { 0.0f, 0.7f, 0.2f, 4 }, // the last step clamps
                                             Sweep { 0.0f, 1.0f, 0.5f, 2 }, Sweep { 1.0f, 0.0f, 0.5f, 2 },
                                             Sweep { 0.3f, 0.3f, 0.2f, 0 }));

TEST (TransitionHostTicks, StepsUntilFinishedThenStopsItsTimer)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    ManualHost host;
    // With steps of 0.5 and 0.2 towards 1, these need two and five ticks.
    ToggleTransition fast, slow;
    int fastUpdates = 0, slowUpdates = 0;
    fast.onUpdate = [&fastUpdates] { ++fastUpdates; };
    slow.onUpdate = [&slowUpdates] { ++slowUpdates; };
    fast.stepSize = 0.5f;
    fast.target = 1.0f;
    slow.stepSize = 0.2f;
    slow.target = 1.0f;

    host.addTransition (&fast);
    host.addTransition (&slow);
    host.addTransition (&fast); // a duplicate changes nothing
    EXPECT_TRUE (host.isAnimating());

    for (int i = 0; i < 2; ++i)
        host.tick();
    EXPECT_TRUE (fast.isFinished());
    EXPECT_TRUE (host.isAnimating()); // the slow one still runs

    for (int i = 0; i < 3; ++i)
        host.tick();
    EXPECT_FALSE (host.isAnimating());
    EXPECT_EQ (fastUpdates, 2); // removed once it had arrived
    EXPECT_EQ (slowUpdates, 5);

    // A transition already at its target still gets one tick (one repaint).
    host.addTransition (&fast);
    host.tick();
    EXPECT_EQ (fastUpdates, 3);
    EXPECT_FALSE (host.isAnimating());
}

TEST (TransitionHostTicks, ATargetThatIsNoNumberEndsTheTransition)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    // NaN is unequal to every number, itself included, so comparing the value with such a target
    // would not end the animation.
    for (const float target : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity() })
    {
        ManualHost host;
        LinearTransition t;
        t.current = 0.4f;
        t.stepSize = 0.2f;
        t.target = target;
        EXPECT_TRUE (t.isFinished()) << target << " counts as arrived before any step";
        // Added although it is finished: the tick has to remove it and leave the value at 0.4.
        host.addTransition (&t);
        host.tick();
        EXPECT_FALSE (host.isAnimating()) << target;
        EXPECT_EQ (t.current, 0.4f) << target;
    }
}
} // namespace
