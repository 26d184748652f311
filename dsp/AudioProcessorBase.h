#pragma once

#include <juce_dsp/juce_dsp.h>

/** One stage of the signal chain: prepared for a sample rate, block size and
    channel count, then processing a buffer in place. */
class AudioProcessorBase
{
public:
    explicit AudioProcessorBase (int index_) : index (index_) {}
    virtual ~AudioProcessorBase() = default;

    /** Main thread, from the processor's prepareToPlay while the plug-in is
        being activated, so never during a process call; may allocate. */
    virtual void prepare (const juce::dsp::ProcessSpec& spec) = 0;
    /** Audio thread, once per block; allocates nothing and takes no lock. */
    virtual void process (juce::AudioBuffer<float>& buffer) = 0;

    /** Clears what the stage carries from one block to the next (delay
        lines, filter states, mixer ramps), as prepare leaves it, without
        allocating or locking: safe on the audio thread once prepared. */
    virtual void reset() = 0;

    /** Band number, crossover number, or -1 for the splitter. */
    const int index;
};
