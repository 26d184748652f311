#pragma once

#include "dsp/AudioProcessorBase.h"
#include "dsp/BandKey.h"
#include "dsp/ChorusProcessor.h"
#include "dsp/EnabledProcessor.h"
#include "dsp/HaasProcessor.h"
#include "dsp/MidSideProcessor.h"
#include "dsp/MixProcessor.h"

#include <array>

/** A band's three effect stages, each inside its own switch and dry/wet mixer,
    run in the order chorus, Haas delay, mid/side. The Haas delay follows the
    band's mid/side switch and mix, as the mid/side stage does. */
class MainBandProcessor final : public AudioProcessorBase
{
public:
    /** Builds the stages in the order mid/side, Haas, chorus; each registers
        its setters (stage, then mixer, then switch) as it is built. */
    MainBandProcessor (int band, kel::GinParameterCallback& callbacks);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (juce::AudioBuffer<float>& buffer) override;
    void reset() override;

private:
    EnabledProcessor<MixProcessor<MidSideProcessor, BandKey::midSideMix>, BandKey::midSideEnable> midSideStage;
    EnabledProcessor<MixProcessor<HaasProcessor, BandKey::midSideMix>, BandKey::midSideEnable> haasStage;
    EnabledProcessor<MixProcessor<ChorusProcessor, BandKey::chorusMix>, BandKey::chorusEnable> chorusStage;
    std::array<AudioProcessorBase*, 3> stages;
};
