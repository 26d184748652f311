#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Gives a buffer sized at prepare the shape of the current block without
    touching the heap: the storage is only reallocated if the block is larger
    than what the buffer was prepared for, which the splitter never lets happen. */
inline void fitToBlock (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    buffer.setSize (numChannels, numSamples, false, false, true);
}

/** Sets every sample of every channel to 0 and leaves the buffer marked as
    holding data. */
inline void silence (juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        juce::FloatVectorOperations::clear (buffer.getWritePointer (channel), buffer.getNumSamples());
}
