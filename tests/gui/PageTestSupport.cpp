/*
 * Walks a component tree and steps its animated widgets by hand, or looks up one control by name,
 * for the tests that include it. Every search goes through the recursive forEachComponent, which
 * takes a lambda that casts each component to the type wanted. Stepping comes in two phases, first
 * collecting raw pointers and then ticking, so the tree must stay alive and unchanged until the
 * ticks are done. Chorus highlights are left out of tickAnimations and have their own function,
 * which also lets real time pass.
 */
#include "PageTestSupport.h"

#include "GuiTestSupport.h"

#include "gui/panels/ChorusTypeSelector.h"

#include <thread>

namespace pagetest
{
void forEachComponent (juce::Component& root, const std::function<void (juce::Component&)>& visit)
{
    visit (root);
    for (int i = 0; i < root.getNumChildComponents(); ++i)
        forEachComponent (*root.getChildComponent (i), visit);
}

int tickAnimations (juce::Component& root)
{
    // Collected first: a step repaints, and nothing may change the tree
    // under the walk.
    std::vector<std::function<void()>> steps;
    forEachComponent (root, [&steps] (juce::Component& c) {
        if (auto* knob = dynamic_cast<SliderBase*> (&c); knob != nullptr && knob->isAnimating())
            steps.push_back ([knob] { guitest::tick (*knob); });
        else if (auto* crossover = dynamic_cast<FrequencySlider*> (&c);
                 crossover != nullptr && crossover->isAnimating())
            steps.push_back ([crossover] { guitest::tick (*crossover); });
        else if (auto* toggle = dynamic_cast<ToggleButtonBase*> (&c); toggle != nullptr && toggle->isAnimating())
            steps.push_back ([toggle] { guitest::tick (*toggle); });
    });
    // A widget that reaches its end in this step is still counted, so settleAnimations sees zero
    // only on the call after it. With three steps left the calls return 1, 1, 1, 0 and
    // settleAnimations returns 3.
    for (auto& step : steps)
        step();
    return (int) steps.size();
}

int settleAnimations (juce::Component& root, int maxTicks)
{
    int rounds = 0;
    // The limit is tested first, so a result equal to maxTicks does not tell whether the tree came
    // to rest.
    while (rounds < maxTicks && tickAnimations (root) > 0)
        ++rounds;
    return rounds;
}

void finishHighlightSlides (juce::Component& root)
{
    std::vector<ChorusTypeSelector*> selectors;
    forEachComponent (root, [&selectors] (juce::Component& c) {
        if (auto* selector = dynamic_cast<ChorusTypeSelector*> (&c))
            selectors.push_back (selector);
    });

    // At most 20 rounds of 20 ms; three of them already cover a 50 ms slide.
    for (int i = 0; i < 20; ++i)
    {
        bool running = false;
        for (auto* selector : selectors)
            running = running || selector->isAnimating();
        if (! running)
            return;

        std::this_thread::sleep_for (std::chrono::milliseconds (20));
        for (auto* selector : selectors)
            if (selector->isAnimating())
                guitest::tick (*selector);
    }
}

SliderBase* findKnob (juce::Component& root, const juce::Identifier& id)
{
    SliderBase* found = nullptr;
    forEachComponent (root, [&] (juce::Component& c) {
        // The walk does not stop at a match, so with duplicate names the last one visited wins.
        if (auto* knob = dynamic_cast<SliderBase*> (&c); knob != nullptr && knob->getName() == id.toString())
            found = knob;
    });
    return found;
}

ToggleButtonBase* findToggle (juce::Component& root, const juce::Identifier& id)
{
    ToggleButtonBase* found = nullptr;
    forEachComponent (root, [&] (juce::Component& c) {
        if (auto* toggle = dynamic_cast<ToggleButtonBase*> (&c);
            toggle != nullptr && toggle->getName() == id.toString() && ! toggle->getBounds().isEmpty())
            found = toggle;
    });
    return found;
}

juce::Point<float> centreIn (juce::Component& ancestor, juce::Component& component)
{
    // The centre is a whole pixel before it becomes a float: 73 wide gives 36.
    return ancestor.getLocalPoint (&component, component.getLocalBounds().getCentre()).toFloat();
}
} // namespace pagetest
