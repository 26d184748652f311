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

    // g = tan (pi fc / fs), h = 1 / (1 + sqrt2 g + g^2): the coefficients of
    // juce::dsp::LinkwitzRileyFilter, in double precision from here on.
    const auto g = std::tan (juce::MathConstants<double>::pi * (double) inUse / sampleRate);
    const auto r2 = std::sqrt (2.0);
    const auto h = 1.0 / (1.0 + r2 * g + g * g);
    const auto k = r2 + g;
    const auto gh = g * h;

    auto& c = coefficients;
    c.b1 = (float) (2.0 * gh);
    c.a1 = (float) (2.0 * gh * k);
    c.b2 = (float) (2.0 * g * gh);
    c.a21 = (float) (2.0 * g * (1.0 - gh * k));

    // yH = h x - h k s1 - h s2, yB = g yH + s1, yL = g yB + s2.
    c.lowX = (float) (g * gh);
    c.lowS1 = (float) (g * (1.0 - gh * k));
    c.lowS2 = (float) (1.0 - g * gh);
    c.allpassX = (float) (h * (g * g - r2 * g + 1.0));
    c.allpassS1 = (float) ((g - r2) * (1.0 - gh * k) - h * k);
    c.allpassS2 = (float) (1.0 - h * (g * g - r2 * g + 1.0));
}
