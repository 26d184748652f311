#pragma once

#include "gui/toolkit/SliderBase.h"

/** The large knob of the band page's sections, with its label underneath. */
class Slider : public SliderBase
{
public:
    using SliderBase::SliderBase;

    void paint (juce::Graphics& g) override;
};

/** A small arc knob (-108 to +108 degrees), for the section mix knobs. */
class SmallSlider : public SliderBase
{
public:
    using SliderBase::SliderBase;

    void paint (juce::Graphics& g) override;
};

/** The global mix knob: a body image with a turning knob image. It looks the
    same enabled or disabled. */
class GlobalMixSlider : public SliderBase
{
public:
    using SliderBase::SliderBase;

    void paint (juce::Graphics& g) override;
};

/** The band's mix as a horizontal bar; the input follows the pointer along
    the bar. */
class BandMixSlider : public SliderBase
{
public:
    BandMixSlider (BrDataModel& model, const juce::Identifier& parameterId);

    void paint (juce::Graphics& g) override;
};
