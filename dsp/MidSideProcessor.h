#pragma once

#include "dsp/AudioProcessorBase.h"
#include "dsp/BalancedPanner.h"

namespace kel
{
class GinParameterCallback;
}

/** Re-weights mid and side by the width balance, applies the balance's gain
    (0 dB at 0 up to +6 dB at 1) and pans the band with the balanced rule. */
class MidSideProcessor : public AudioProcessorBase
{
public:
    /** A stage with balance 0.5 and the pan centred; registers nothing. */
    explicit MidSideProcessor (int band);

    /** As above, then registers on the band's parameters, in this order:
        "mid_side_balance" -> balance, "mid_side_pan" -> setPan. */
    MidSideProcessor (int band, kel::GinParameterCallback& callbacks);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (juce::AudioBuffer<float>& buffer) override;
    /** The pan's smoothing jumps to where it was heading. */
    void reset() override;

    /** Pan 0..1: 0 hard left, 0.5 centre, 1 hard right. Non-finite values are ignored. */
    void setPan (float value);

    /** Width balance 0..1, 0.5 leaves the width unchanged (float setter target). */
    float balance = 0.5f;

private:
    BalancedPanner panner;
};
