#include "BenchmarkSupport.h"
#include "core/BrisalAudioProcessor.h"
#include "core/ParameterIds.h"
#include "dsp/ChorusTypes.h"

#include <memory>

namespace
{
void setParameter (BrisalAudioProcessor& processor, const juce::Identifier& id, float plainValue)
{
    if (auto* parameter = processor.parameterManager.getParameter (id))
        parameter->setPlainValue (plainValue);
}

/** Five bands, every stage and mixer working, the chorus of the given type
    at depth 1. */
void setEveryStageOn (BrisalAudioProcessor& processor, int chorusType)
{
    setParameter (processor, globalBandCountId, 5.0f);
    setParameter (processor, globalMixId, 0.5f);
    for (int band = 0; band < numBands; ++band)
    {
        const auto& ids = getBandParamIds (band);
        const std::pair<const juce::Identifier&, float> values[] = {
            { ids.enable, 1.0f },
            { ids.mute, 0.0f },
            { ids.mix, 0.8f },
            { ids.chorusEnable, 1.0f },
            { ids.chorusType, static_cast<float> (chorusType) },
            { ids.chorusDepth, 1.0f },
            { ids.chorusFeedback, 0.95f },
            { ids.chorusPreDelay, 1.0f },
            { ids.chorusFrequency, 1.5f },
            { ids.chorusMix, 0.7f },
            { ids.midSideEnable, 1.0f },
            { ids.midSideMix, 0.9f },
            { ids.midSideBalance, 0.8f },
            { ids.midSidePan, 0.3f },
            { ids.haasLength, 0.5f },
        };
        for (const auto& [id, value] : values)
            setParameter (processor, id, value);
    }
}

/** The whole processor at 48 kHz in 512-sample blocks of fresh noise, at its
    defaults (chorusType -1) or with every stage on. */
void runProcessor (benchmark::State& state, int chorusType)
{
    useTemporaryUserFolder();
    const juce::ScopedJuceInitialiser_GUI juce;
    auto processor = std::make_unique<BrisalAudioProcessor>();
    if (chorusType >= 0)
        setEveryStageOn (*processor, chorusType);
    processor->prepareToPlay (benchSampleRate, benchBlockSize);

    const auto input = makeBenchInput();
    juce::AudioBuffer<float> buffer (2, benchBlockSize);
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    reportRealTimeFactor (state);
    processor->releaseResources();
}

void BM_ProcessorDefaults (benchmark::State& state)
{
    runProcessor (state, -1);
}
BENCHMARK (BM_ProcessorDefaults);

/** Argument: the chorus type; 2 ("Arbeth") and 3 ("Lunthe") are the slowest,
    within a few per cent of each other. */
void BM_ProcessorWorstCase (benchmark::State& state)
{
    const auto type = static_cast<int> (state.range (0));
    state.SetLabel (getChorusTypeName (type).toStdString());
    runProcessor (state, type);
}
BENCHMARK (BM_ProcessorWorstCase)->Arg (2)->Arg (0)->Arg (1)->Arg (3);
} // namespace
