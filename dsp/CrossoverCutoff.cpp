#include "dsp/CrossoverCutoff.h"

#include <juce_core/juce_core.h>

#include <cmath>

void CrossoverCutoff::setFrequency (float hertz) noexcept
{
    if (! std::isfinite (hertz))
        return;

    requested = hertz;
    update();
}

void CrossoverCutoff::setSampleRate (double newSampleRate) noexcept
{
    if (! std::isfinite (newSampleRate) || newSampleRate <= 0.0)
        return;

    sampleRate = newSampleRate;
    update();
}

void CrossoverCutoff::update() noexcept
{
    inUse = juce::jlimit (minCutoffHz, (float) (maxCutoffRatio * sampleRate), requested);

    // The same expressions, in the same precision, as juce::dsp::LinkwitzRileyFilter.
    g = (float) std::tan (juce::MathConstants<double>::pi * inUse / sampleRate);
    r2 = (float) std::sqrt (2.0);
    h = (float) (1.0 / (1.0 + r2 * g + g * g));
    r2PlusG = r2 + g;
}
