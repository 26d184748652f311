#pragma once

#include "gui/toolkit/KnobSliders.h"

#include <initializer_list>

/** A knob of a band section and what it shows: its label, help text and
    value text. */
struct SectionKnob
{
    Slider& knob;
    const char* label;
    int helpTextId;
    SliderBase::ValueToText valueToText;
};

/** Makes each knob a visible child of the section with its label, help text
    and value text. */
void addSectionKnobs (juce::Component& section, std::initializer_list<SectionKnob> knobs);
