#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

/** The level of a block: the sum of the RMS levels of channels 0 and 1
    (a full-scale sine on both gives about 1.414). Non-finite audio gives 0. */
float measureBlockLevel (const juce::AudioBuffer<float>& block);

/** Feeds one level into a smoother that rises at once and falls linearly. */
void updateVuLevel (juce::SmoothedValue<float>& level, float blockLevel);

/** A level shared between the audio thread, which publishes the level of each
    block, and the message thread, which alone owns and steps the smoother.
    The audio side keeps the loudest level since the last step, so short peaks
    between two editor ticks still show. */
class SharedLevelMeter
{
public:
    SharedLevelMeter();

    /** Audio thread: measure a block and publish its level. */
    void publish (const juce::AudioBuffer<float>& block) noexcept;

    /** Audio thread: forget what was published; the next step drops the
        shown level to 0 at once instead of letting it fall. */
    void reset() noexcept;

    /** Message thread: take what was published since the last step, feed it
        into the smoother and advance the smoother by one step. */
    float step() noexcept;

private:
    static constexpr float nothingPublished = -1.0f;

    std::atomic<float> pending { nothingPublished };
    std::atomic<bool> cleared { false }; // set by reset, taken by the next step
    juce::SmoothedValue<float> smoother;
};
