#pragma once

/** The cutoff of one Linkwitz-Riley filter and the coefficients of its
    state-variable (topology-preserving) structure. The requested frequency is
    kept; the one in use is clamped below Nyquist for the current sample rate,
    so a 20 kHz crossover stays stable at 22.05 or 44.1 kHz, and it is clamped
    again whenever the sample rate changes. */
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

    float getRequestedFrequency() const noexcept { return requested; }
    float getFrequencyInUse() const noexcept { return inUse; }

    // g = tan (pi fc / fs), r2 = sqrt 2, h = 1 / (1 + r2 g + g^2), r2PlusG = r2 + g.
    float g = 0, r2 = 0, h = 0, r2PlusG = 0;

private:
    void update() noexcept;

    float requested = 2000.0f;
    double sampleRate = 44100.0;
    float inUse = 2000.0f;
};
