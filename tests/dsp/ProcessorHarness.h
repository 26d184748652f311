#pragma once

#include "core/BrisalAudioProcessor.h"
#include "dsp/BandKey.h"

#include <array>
#include <vector>

/** Two channels of test audio. */
struct StereoSignal
{
    explicit StereoSignal (std::size_t numSamples = 0) : left (numSamples), right (numSamples) {}

    std::size_t size() const { return left.size(); }

    std::vector<float> left, right;
};

StereoSignal makeImpulse (std::size_t numSamples);
/** Uniform noise in [-amplitude, amplitude), independent on both channels. */
StereoSignal makeNoise (std::size_t numSamples, float amplitude = 0.5f, juce::int64 seed = 1);

bool allFinite (const StereoSignal& signal);
/** Where two signals first differ (both channels compared), or -1 when they
    are the same to the bit. */
std::ptrdiff_t firstDifference (const StereoSignal& a, const StereoSignal& b);
float peakLevel (const StereoSignal& signal);

/** A real processor (with its program folder in a private temporary
    directory), its parameters set by identifier, and audio run through
    `processBlock` in blocks of chosen sizes. */
class ProcessorHarness
{
public:
    ProcessorHarness();

    void set (const juce::Identifier& id, float plainValue);
    void setBand (int band, int key, float plainValue);
    void setBandCount (int count);
    /** Upper frequencies of bands 0..3: the four crossovers. The processor's
        crossover keeper holds them in whole hertz, ascending, 100 Hz apart and
        band 0 at 120 Hz or more, so tests pick values it leaves alone. */
    void setCrossovers (const std::array<float, 4>& hertz);
    /** Chorus, Haas and mid/side of every band off: each band chain passes its
        split signal unchanged. */
    void switchStagesOff();
    /** Five bands, every stage on with settings away from their defaults
        (depth 1, feedback 0.95), the chorus of the given type. */
    void switchEverythingOn (int chorusType);

    void prepare (double sampleRate, int maximumBlockSize);
    /** Runs silence for a while so that parameter changes and mixer ramps have
        settled; a chain at rest stays at rest. */
    void settle (double seconds = 0.1);

    /** Processes the signal in blocks whose sizes cycle through blockSizes
        (the prepared block size when empty). */
    StereoSignal process (const StereoSignal& input, const std::vector<int>& blockSizes = {});

    BrisalAudioProcessor& get() { return processor; }

private:
    /** Points the user's application-data folder at a temporary directory
        before the processor creates its program folder there. */
    struct PrivateUserFolder
    {
        PrivateUserFolder();
    };

    PrivateUserFolder privateUserFolder;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    BrisalAudioProcessor processor;
    double sampleRate = 0.0;
    int maximumBlockSize = 0;
};
