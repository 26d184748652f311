#pragma once

/** One second-order state-variable (topology-preserving) section of a
    Linkwitz-Riley filter, the structure of juce::dsp::LinkwitzRileyFilter,
    written as a state update and outputs that are each one product per term
    of the input x and the states s1, s2 before the update:
        s1' = s1 + b1 x - a1 s1 - b1 s2       (s1 + 2 g yH)
        s2' = s2 + b2 x + a21 s1 - b2 s2      (s2 + 2 g yB)
        low = lowX x + lowS1 s1 + lowS2 s2    (yL)
        allpass = allpassX x + allpassS1 s1 + allpassS2 s2   (yL - sqrt2 yB + yH)
    so that no output or state waits for a chain of the others. */
struct SectionCoefficients
{
    float b1 = 0, a1 = 0, b2 = 0, a21 = 0;
    float lowX = 0, lowS1 = 0, lowS2 = 0;
    float allpassX = 0, allpassS1 = 0, allpassS2 = 0;
};

/** The cutoff of one Linkwitz-Riley filter and its section coefficients. The
    requested frequency is kept; the one in use is clamped below Nyquist for
    the current sample rate, so a 20 kHz crossover stays stable at 22.05 or
    44.1 kHz, and it is clamped again whenever the sample rate changes. */
class CrossoverCutoff
{
public:
    /** Highest cutoff in use, as a fraction of the sample rate. */
    static constexpr double maxCutoffRatio = 0.45;
    static constexpr float minCutoffHz = 1.0f;

    CrossoverCutoff() noexcept { update(); }

    /** Non-finite frequencies are ignored. */
    void setFrequency (float hertz) noexcept;
    /** Non-finite or non-positive rates are ignored. */
    void setSampleRate (double newSampleRate) noexcept;

    float getFrequencyInUse() const noexcept { return inUse; }
    const SectionCoefficients& getCoefficients() const noexcept { return coefficients; }

private:
    void update() noexcept;

    float requested = 2000.0f;
    double sampleRate = 44100.0;
    float inUse = 2000.0f;
    SectionCoefficients coefficients;
};
