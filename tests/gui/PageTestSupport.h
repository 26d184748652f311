#pragma once

// Helpers for the band page's tests: stepping every animated widget of a
// component tree as their own timers would, finding a control by the
// parameter it is bound to, and one editor tick for a panel on its own.

#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/FrequencySlider.h"
#include "gui/toolkit/SliderBase.h"
#include "gui/toolkit/ToggleButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace pagetest
{
/** Steps once every knob, crossover knob and toggle of the tree that is
    animating; returns how many were. */
int tickAnimations (juce::Component& root);

/** Steps the tree's animations until none runs (at most maxTicks rounds);
    returns the rounds taken. */
int settleAnimations (juce::Component& root, int maxTicks = 30);

/** Lets the chorus highlights of the tree finish their 50 ms slide. */
void finishHighlightSlides (juce::Component& root);

/** Calls visit on every component of the tree, the root first. */
void forEachComponent (juce::Component& root, const std::function<void (juce::Component&)>& visit);

/** The knob (or bar) bound to that parameter, or null. */
SliderBase* findKnob (juce::Component& root, const juce::Identifier& id);
/** The toggle bound to that parameter that has bounds (a visible one), or null. */
ToggleButtonBase* findToggle (juce::Component& root, const juce::Identifier& id);

/** The centre of a component in the coordinates of an ancestor. */
juce::Point<float> centreIn (juce::Component& ancestor, juce::Component& component);
} // namespace pagetest
