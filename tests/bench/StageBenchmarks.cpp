#include "BenchmarkSupport.h"
#include "dsp/ChorusProcessor.h"
#include "dsp/HaasProcessor.h"
#include "dsp/LinearDryWetMixer.h"
#include "dsp/MidSideProcessor.h"

namespace
{
/** One band stage on fresh noise every block. */
void runStage (benchmark::State& state, AudioProcessorBase& stage)
{
    juce::ScopedNoDenormals noDenormals;
    stage.prepare ({ benchSampleRate, static_cast<juce::uint32> (benchBlockSize), 2 });
    const auto input = makeBenchInput();
    juce::AudioBuffer<float> buffer (2, benchBlockSize);
    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        stage.process (buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    reportRealTimeFactor (state);
}

/** The chorus of one band at depth 1, feedback 0.95, full pre-delay, its
    voices run by the lane routines of the given instruction set. */
void runChorus (benchmark::State& state, ChorusInstructionSet set)
{
    ChorusProcessor chorus (0);
    chorus.useInstructionSet (set);
    chorus.onFeedbackChanged (0.95f);
    chorus.onDepthChanged (1.0f);
    chorus.onPreDelayChanged (1.0f);
    chorus.onFrequencyChanged (1.5f);
    chorus.onTypeChanged (static_cast<float> (state.range (0)));
    state.SetLabel (getChorusTypeName (static_cast<int> (state.range (0))).toStdString());
    runStage (state, chorus);
}

/** With the widest instruction set the processor has, as the plug-in runs. */
void BM_Chorus (benchmark::State& state)
{
    runChorus (state, widestChorusInstructionSet());
}
BENCHMARK (BM_Chorus)->DenseRange (0, 3);

/** With plain x86-64 (SSE2), as on a processor without AVX2. */
void BM_ChorusPlain (benchmark::State& state)
{
    runChorus (state, ChorusInstructionSet::plain);
}
BENCHMARK (BM_ChorusPlain)->DenseRange (0, 3);

void BM_Haas (benchmark::State& state)
{
    HaasProcessor haas (0);
    haas.length = 0.7f;
    runStage (state, haas);
}
BENCHMARK (BM_Haas);

void BM_MidSide (benchmark::State& state)
{
    MidSideProcessor midSide (0);
    midSide.balance = 0.8f;
    midSide.setPan (0.3f);
    runStage (state, midSide);
}
BENCHMARK (BM_MidSide);

/** The dry/wet mixer of a stage at a held mix (the argument in percent),
    around a stage that halves the block. */
void BM_DryWetMixer (benchmark::State& state)
{
    LinearDryWetMixer mixer;
    mixer.prepare ({ benchSampleRate, static_cast<juce::uint32> (benchBlockSize), 2 });
    mixer.setWetMixProportion (static_cast<float> (state.range (0)) / 100.0f);
    mixer.reset();
    const auto input = makeBenchInput();
    juce::AudioBuffer<float> buffer (2, benchBlockSize);
    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        mixer.process (buffer, [] (juce::AudioBuffer<float>& wet) { wet.applyGain (0.5f); });
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    reportRealTimeFactor (state);
}
BENCHMARK (BM_DryWetMixer)->Arg (50)->Arg (100);
} // namespace
