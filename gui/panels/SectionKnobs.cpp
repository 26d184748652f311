/*
 * Adds the knobs in list order and sets them up; the section shows them without taking ownership.
 */
#include "gui/panels/SectionKnobs.h"

void addSectionKnobs (juce::Component& section, std::initializer_list<SectionKnob> knobs)
{
    for (const auto& s : knobs)
    {
        section.addAndMakeVisible (s.knob);
        s.knob.setLabel (s.label);
        s.knob.setHelpTextId (s.helpTextId);
        s.knob.setValueToTextFunction (s.valueToText);
    }
}
