#pragma once

#include "core/AnalyserFifo.h"
#include "core/BandParamMaintainer.h"
#include "core/GinParameterCallback.h"
#include "core/ParameterManager.h"
#include "core/Processor.h"
#include "dsp/FrequencySplitterProcessor.h"
#include "dsp/LevelMeter.h"
#include "dsp/LinearDryWetMixer.h"

/** The plug-in's audio processor: the per-block frame around the signal chain
    (parameter changes, levels, global enable and mix, analyser ring). */
class BrisalAudioProcessor : public gin::Processor
{
public:
    BrisalAudioProcessor();
    ~BrisalAudioProcessor() override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    /** Audio thread: clears the chain, the global mixer's ramp and the level
        meters, as a fresh prepareToPlay leaves them; allocates nothing. */
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using gin::Processor::processBlock;
    /** Defined in the editor's layer (gui/panels/CreateEditor.cpp). */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    static gin::ProcessorOptions createOptions();

    ParameterManager parameterManager;
    kel::GinParameterCallback parameterCallback;

private:
    void onGlobalMixChanged (float v);
    void processChain (juce::AudioBuffer<float>& buffer);

    bool globalEnabled = true;
    bool chainSkipped = false; // set while the global enable bypasses the chain
    LinearDryWetMixer globalMixer;
    int chunkSize = 0; // the longest piece of a block the chain is prepared for; 0 until prepared

public:
    FrequencySplitterProcessor splitter;
    SharedLevelMeter inputLevel;
    SharedLevelMeter outputLevel;
    BandParamMaintainer bandParamMaintainer { parameterManager };
    AnalyserFifo analyserFifo;
};
