#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <mutex>
#include <vector>

class BrisalAudioProcessor;
struct AnalyserFifo;

/** One of the analyser's five staggered windows: 4096 samples filling up,
    the last complete 4096 ready to be analysed. */
struct AnalyzerRing
{
    size_t writePos = 0;
    std::vector<float> filling;
    std::vector<float> ready;
};

/** A spectrum bin as the display shows it: the level drawn now, the level
    it falls towards and the size of its next fall. */
struct BinLevel
{
    float current = 0.0f;
    float target = 0.0f;
    float decay = 0.01f;
};

/** The analyser's last five spectra and the display's per-bin state, shared
    under `mutex`: the "fft" thread writes rows and writeIndex, the display
    (message thread) reads them and owns everything else. */
struct spectrumHistory
{
    std::mutex mutex;
    float sampleRate = 0.0f; // message thread: written by the display before it draws
    float fftSize = 2048.0f;
    std::vector<juce::Point<float>> points; // display: x 0..1, y the level
    std::vector<BinLevel> levels; // display
    juce::AudioBuffer<float> result { 1, 1024 }; // display: twice the mean of the rows
    juce::AudioBuffer<float> rows { 5, 1024 }; // magnitudes / (5 x 1024), one spectrum per row
    int writeIndex = 1; // the row the next spectrum goes to
};

/** Turns the mono signal the audio thread leaves in the processor's analyser
    ring into a history of magnitude spectra: 2048-point Hann-windowed FFTs
    over five windows staggered by 819 samples, so a spectrum arrives every
    819 or 820 input samples. Runs as a client of the shared "fft" thread
    from construction to destruction (message thread). */
class SpectrumAnalyzer : public juce::TimeSliceClient
{
public:
    static constexpr int fftOrder = 11;
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int ringSize = 2 * fftSize;
    static constexpr int numRings = 5;
    static constexpr int numBins = fftSize / 2;

    explicit SpectrumAnalyzer (BrisalAudioProcessor& processor);
    ~SpectrumAnalyzer() override;

    /** "fft" thread: takes what the ring holds (at most 4096 samples) and
        analyses every window it completes. Always asks to be called again
        after 1 ms. */
    int useTimeSlice() override;

    /** "fft" thread: stores one spectrum (2048 magnitudes) in the next row;
        a magnitude that is not finite is stored as 0. */
    void pushSpectrum (const float* magnitudes);

    BrisalAudioProcessor& getProcessor() const noexcept { return processor; }
    spectrumHistory& getHistory() noexcept { return history; }

private:
    BrisalAudioProcessor& processor;
    AnalyserFifo* fifo; // read under its mutex, which the audio thread never takes
    // The rings, chunk, FFT and window are the "fft" thread's alone once the
    // analyser has joined it.
    std::array<AnalyzerRing, numRings> rings;
    std::vector<float> chunk;
    juce::dsp::FFT fft { fftOrder };
    juce::dsp::WindowingFunction<float> window { (size_t) fftSize, juce::dsp::WindowingFunction<float>::hann, true };
    spectrumHistory history;

    JUCE_DECLARE_NON_COPYABLE (SpectrumAnalyzer)
};
