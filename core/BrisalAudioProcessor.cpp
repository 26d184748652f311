#include "core/BrisalAudioProcessor.h"

#include "core/ParameterIds.h"
#include "core/Params.h"
#include "core/PluginIdentity.h"

#include <utility>

namespace
{
constexpr int processedChannels = 2;

// The longest piece of a block the chain processes at once, and so what its
// buffers are sized for: a host's maximum block size may be anything up to
// 2^32 - 1 frames, and memory must not follow it.
constexpr int longestChunk = 2048;
} // namespace

gin::ProcessorOptions BrisalAudioProcessor::createOptions()
{
    gin::ProcessorOptions options;
    options.pluginName = pluginIdentity::name;
    options.developer = pluginIdentity::vendor;
    options.pluginVersion = pluginIdentity::version;
    options.withUrl (pluginIdentity::url);
    options.midiIn = false;
    options.midiOut = false;
    options.credits = { "Processor and parameter kit after the gin module collection",
                        "Built with the JUCE framework" };
    return options;
}

BrisalAudioProcessor::BrisalAudioProcessor()
    : gin::Processor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), false)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), false),
                      createOptions()),
      parameterManager (*this, &Params::createParameters),
      parameterCallback (parameterManager),
      splitter (parameterCallback)
{
    // The buses are declared inactive by default; JUCE would then report no
    // channels at all, so both are switched on here.
    enableAllBuses();

    parameterCallback.addParameterCallback (globalMixId, [this] (float v) { onGlobalMixChanged (v); });
    parameterCallback.addParameterSetter (globalEnableId, globalEnabled);
}

BrisalAudioProcessor::~BrisalAudioProcessor() = default;

void BrisalAudioProcessor::onGlobalMixChanged (float v)
{
    globalMixer.setWetMixProportion (v);
}

void BrisalAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // Until everything is prepared blocks pass unchanged, also when preparing
    // fails part way.
    chunkSize = 0;
    const auto newChunkSize = juce::jlimit (1, longestChunk, samplesPerBlock);
    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) newChunkSize, (juce::uint32) processedChannels };
    splitter.prepare (spec);
    globalMixer.prepare (spec);
    analyserFifo.prepare (sampleRate);
    chunkSize = newChunkSize;
}

void BrisalAudioProcessor::releaseResources() {}

void BrisalAudioProcessor::reset()
{
    gin::Processor::reset();
    splitter.reset();
    globalMixer.reset();
    inputLevel.reset();
    outputLevel.reset();
}

void BrisalAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    // Mono blocks, and blocks before the first prepareToPlay, pass unchanged.
    if (buffer.getNumChannels() < processedChannels || chunkSize == 0)
        return;

    // Corrections first, so the chain's setters see them in this same block.
    bandParamMaintainer.update();
    parameterCallback.update();
    inputLevel.publish (buffer);

    // Only the first two channels are processed (the chain and the mixer are
    // prepared for two), in chunks no longer than the chain was prepared for.
    const auto numSamples = buffer.getNumSamples();
    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const auto length = juce::jmin (chunkSize, numSamples - start);
        juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(), processedChannels, start, length);
        processChain (chunk);
    }

    outputLevel.publish (buffer);
    analyserFifo.write (buffer.getReadPointer (0), numSamples);
}

void BrisalAudioProcessor::processChain (juce::AudioBuffer<float>& buffer)
{
    if (! globalEnabled)
    {
        chainSkipped = true;
        return;
    }

    // Back from a bypass, the chain and the mixer start as after a reset
    // instead of playing what they held when the bypass began.
    if (std::exchange (chainSkipped, false))
    {
        splitter.reset();
        globalMixer.reset();
    }

    globalMixer.process (buffer, [this] (juce::AudioBuffer<float>& wet) { splitter.process (wet); });
}

bool BrisalAudioProcessor::hasEditor() const
{
    return true;
}
