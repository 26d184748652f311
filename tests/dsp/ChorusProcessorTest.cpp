/*
 * Drives whole choruses through their setters, prepare and process, and checks the audio that
 * comes out or the state behind it. Echo tests send in an impulse at depth 0, where the LFOs no
 * longer move the delays, and compare the samples above a threshold with positions worked out from
 * the delays. State tests keep a reference from getState and read it again after each setter. Most
 * audio tests build their chorus with makeChorus, which applies the settings before prepare.
 */
#include "dsp/ChorusProcessor.h"
#include "CubicTapWeights.h"
#include "StageTestSupport.h"
#include "dsp/ChorusKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
/** The echo delays (in samples) of the voices that make each channel, at
    depth 0 and pre-delay 0: counted at 44.1 kHz whatever the rate. */
struct EchoDelays
{
    std::vector<float> left, right;
    float voiceGain; // how much of a voice reaches the output
};

// Meant for types 0, 2 and 3; type 1, with its dry signal and voices in series, has a test of its
// own. Types 2 and 3 share their base delays, five voices a side at half gain.
EchoDelays echoDelays (int type)
{
    if (type == 0)
        return { { 227.0f }, { 227.0f }, 1.0f };
    const auto at441 = [] (float seconds) { return seconds * 44100.0f; };
    return { { at441 (0.030f), at441 (0.022f), at441 (0.015f), at441 (0.010f), at441 (0.0065f) },
             { at441 (0.025f), at441 (0.018f), at441 (0.012f), at441 (0.007f), at441 (0.006f) },
             0.5f };
}

/** The samples where a first echo of a voice rises clearly above the later
    echoes: the cubic's taps around each delay. */
std::set<int> firstEchoSamples (const std::vector<float>& delays, float voiceGain, float shift)
{
    std::set<int> samples;
    for (const float base : delays)
    {
        const float x = base + shift;
        // An impulse at sample 0 meets the tap nearest the write index first, so tap 0 sounds at i
        // - 1 and tap 3 at i + 2. A delay of 970.2 samples can therefore show at 969 to 972, as
        // far as the weights are large enough.
        const int i = static_cast<int> (x);
        const auto w = cubicTapWeights (x - std::floor (x));
        for (int tap = 0; tap < 4; ++tap)
            if (voiceGain * std::abs (w[static_cast<std::size_t> (tap)]) > 0.015f)
                samples.insert (i - 1 + tap);
    }
    return samples;
}

std::set<int> asSet (const std::vector<int>& v)
{
    return { v.begin(), v.end() };
}

ChorusProcessor makeChorus (int type, float feedback, float depth, float preDelay, double sampleRate,
                            int blockSize = 512)
{
    // The frequency is left at the chorus's own default; tests that depend on it set it
    // themselves.
    ChorusProcessor chorus (0);
    chorus.onFeedbackChanged (feedback);
    chorus.onDepthChanged (depth);
    chorus.onPreDelayChanged (preDelay);
    chorus.onTypeChanged (static_cast<float> (type));
    chorus.prepare (stereoSpec (sampleRate, blockSize));
    return chorus;
}
} // namespace

TEST (ChorusProcessor, EchoPositionsAtDepthZero)
{
    // Feedback 0.01 keeps every later echo at about 1 % of the first, so the
    // samples above the threshold are exactly the first echoes' taps.
    const struct
    {
        int type;
        double sampleRate;
        float preDelay;
    } cases[] = {
        { 0, 44100.0, 0.0f }, { 0, 48000.0, 1.0f }, { 0, 96000.0, 0.5f }, { 2, 44100.0, 0.0f },
        { 2, 48000.0, 0.0f }, { 2, 22050.0, 1.0f }, { 3, 44100.0, 0.0f }, { 3, 192000.0, 0.25f },
    };
    // So small an impulse keeps tanh practically linear, and the echoes stay in proportion to the
    // tap weights.
    constexpr float amplitude = 1e-3f;
    for (const auto& c : cases)
    {
        auto chorus = makeChorus (c.type, 0.01f, 0.0f, c.preDelay, c.sampleRate, 8192);
        // 6000 samples leave ample room: the longest first echo among the cases is at 1323 + 960 =
        // 2283. The prepared block size of 8192 lets the buffer go through in one call.
        auto buffer = makeStereo (6000, [] (int, int n) { return n == 0 ? amplitude : 0.0f; });
        chorus.process (buffer);

        // The full pre-delay is 20 ms at the running rate, while the base delays stay fixed in
        // samples: at 48 kHz a setting of 1 adds 960, so type 0 echoes at 1187.
        const float shift = c.preDelay * static_cast<float> (0.02 * c.sampleRate);
        const auto delays = echoDelays (c.type);
        // Just above the 0.01 that a second echo reaches at this feedback with a voice gain of 1.
        const float threshold = 0.0105f * amplitude;
        SCOPED_TRACE (testing::Message() << "type " << c.type << " rate " << c.sampleRate << " pre-delay "
                                         << c.preDelay);
        EXPECT_EQ (asSet (samplesAbove (buffer, 0, threshold)),
                   firstEchoSamples (delays.left, delays.voiceGain, shift));
        EXPECT_EQ (asSet (samplesAbove (buffer, 1, threshold)),
                   firstEchoSamples (delays.right, delays.voiceGain, shift));
        // The set comparison above tells only where the echoes are; this also checks the level,
        // and with it that the feedback scaling is undone at the output.
        EXPECT_NEAR (buffer.getSample (0, static_cast<int> (delays.left[0] + shift)), delays.voiceGain * amplitude,
                     1e-2f * amplitude);
    }
}

TEST (ChorusProcessor, OstrineAddsTwoGatedVoicesInSeriesToTheDrySignal)
{
    // Depth 0: voice A at 132 samples, voice B at 309 fed by the input plus
    // the gated voice A. A quarter cycle in, both gates sit near 0.5.
    auto chorus = makeChorus (1, 0.01f, 0.0f, 0.0f, 44100.0, 16384);
    chorus.onFrequencyChanged (2.0f);
    // 5512 samples are a quarter of the 22050 in a 2 Hz cycle. The gate triangles start at
    // opposite ends and are both near zero by then, which opens each gate about halfway.
    auto quiet = makeStereo (22050 / 4, [] (int, int) { return 0.0f; });
    chorus.process (quiet);
    EXPECT_EQ (peakLevel (quiet), 0.0f);

    auto buffer = makeStereoImpulse (1000);
    chorus.process (buffer);
    for (int channel = 0; channel < 2; ++channel)
    {
        // 441 is 132 + 309, the path through both voices. Voice A's own repeat at 264 is about
        // 0.004, well below the threshold of 0.05.
        EXPECT_EQ (asSet (samplesAbove (buffer, channel, 0.05f)), (std::set<int> { 0, 132, 309, 441 })) << channel;
        EXPECT_NEAR (buffer.getSample (channel, 0), 1.0f, 1e-6f);
        EXPECT_NEAR (buffer.getSample (channel, 132), 0.5f * std::tanh (1.0f), 0.03f); // gA x voice A
        // By sample 309 the gate has drifted by about 0.028, which moves the level by some 0.02;
        // the tolerance of 0.03 allows for that.
        EXPECT_NEAR (buffer.getSample (channel, 309), 0.5f * std::tanh (1.0f), 0.03f); // gB x voice B
    }
}

// Fractions are cut off, so 0.99 is still type 0 and 2.7 is type 2; negative values act as 0 and
// anything from 3 up as 3.
TEST (ChorusProcessor, TypeValuesPastTheLastActAsTheLast)
{
    const struct
    {
        float value;
        std::size_t type, voices;
        ChorusKernel kernel;
        const char* name;
    } cases[] = {
        { 0.0f, 0, 2, chorusKernelVelmora, "Velmora" }, { 0.99f, 0, 2, chorusKernelVelmora, "Velmora" },
        { 1.0f, 1, 4, chorusKernelOstrine, "Ostrine" }, { 2.7f, 2, 10, chorusKernelArbeth, "Arbeth" },
        { 3.0f, 3, 10, chorusKernelLunthe, "Lunthe" },  { 4.0f, 3, 10, chorusKernelLunthe, "Lunthe" },
        { 7.0f, 3, 10, chorusKernelLunthe, "Lunthe" },  { 15.0f, 3, 10, chorusKernelLunthe, "Lunthe" },
        { 1e9f, 3, 10, chorusKernelLunthe, "Lunthe" },  { -4.0f, 0, 2, chorusKernelVelmora, "Velmora" },
    };
    auto reference = makeChorus (3, 0.5f, 0.0f, 0.3f, 48000.0);
    auto referenceOut = makeStereoNoise (2048, 0.5f, 7);
    processInBlocks (reference, referenceOut, { 512 });

    for (const auto& c : cases)
    {
        // Never prepared: the type, voice count and kernel have to be right from the setter alone.
        ChorusProcessor chorus (0);
        chorus.onTypeChanged (c.value);
        EXPECT_EQ (chorus.getState().type, c.type) << c.value;
        EXPECT_EQ (chorus.getState().voiceCount, c.voices) << c.value;
        EXPECT_EQ (chorus.getState().kernel, c.kernel) << c.value;
        // The name lookup takes an int, so larger values are limited to 15 first; -4 goes through
        // as it is and has to give the first name.
        EXPECT_EQ (getChorusTypeName (static_cast<int> (std::min (c.value, 15.0f))), juce::String (c.name)) << c.value;

        if (c.type == 3)
        {
            // At depth 0 the random modulation does not matter: same output as type 3.
            auto same = makeChorus (0, 0.5f, 0.0f, 0.3f, 48000.0);
            same.onTypeChanged (c.value);
            auto out = makeStereoNoise (2048, 0.5f, 7);
            processInBlocks (same, out, { 512 });
            for (int n = 0; n < out.getNumSamples(); ++n)
                ASSERT_EQ (out.getSample (0, n), referenceOut.getSample (0, n)) << c.value << " at " << n;
        }
    }
}

TEST (ChorusProcessor, TypeNames)
{
    const std::pair<int, const char*> cases[] = { { 0, "Velmora" }, { 1, "Ostrine" }, { 2, "Arbeth" },
                                                  { 3, "Lunthe" },  { 4, "Lunthe" },  { 15, "Lunthe" } };
    for (const auto& [type, name] : cases)
        EXPECT_EQ (getChorusTypeName (type), juce::String (name)) << type;
}

TEST (ChorusProcessor, TypeSetUpPlacesTheLfos)
{
    constexpr float pi = 3.14159265f;
    ChorusProcessor chorus (0);
    chorus.onFrequencyChanged (1.25f);
    // A reference into the live state, so the checks below see what each later setter does.
    const auto& lfos = chorus.getState().lfos;

    chorus.onTypeChanged (1.0f);
    // The two saws sit half a cycle apart, and so do the two triangles: where one triangle is at
    // 1, the other is at -1.
    const std::array<std::pair<LfoShape, float>, 4> ostrine {
        { { LfoShape::saw, 0.0f }, { LfoShape::saw, pi }, { LfoShape::triangle, pi }, { LfoShape::triangle, 0.0f } }
    };
    for (std::size_t i = 0; i < ostrine.size(); ++i)
    {
        EXPECT_EQ (lfos[i].shape, ostrine[i].first) << i;
        EXPECT_EQ (lfos[i].phase, ostrine[i].second) << i;
    }

    for (const auto& [type, shape] : { std::pair { 2.0f, LfoShape::sine }, std::pair { 3.0f, LfoShape::random } })
    {
        chorus.onTypeChanged (type);
        for (std::size_t i = 0; i < numChorusVoices; ++i)
        {
            EXPECT_EQ (lfos[i].shape, shape);
            EXPECT_EQ (lfos[i].phase, 0.0f);
            // The offsets run from 0 for the first voice to 153 for the last.
            EXPECT_EQ (lfos[i].phaseOffsetDegrees, static_cast<int> (17 * i));
        }
    }

    // A frequency set while type 0 (two voices) is active reaches all ten
    // voices once a ten-voice type is chosen.
    chorus.onTypeChanged (0.0f);
    chorus.onFrequencyChanged (0.75f);
    chorus.onTypeChanged (2.0f);
    for (const auto& lfo : lfos)
        EXPECT_EQ (lfo.frequency, 0.75f);
}

TEST (ChorusProcessor, EveryLineHoldsItsVoicesLongestDelayAtEveryRate)
{
    // The longest delay of voice i over all types: pre-delay at maximum plus
    // the base delay and full modulation, or type 0's and type 1's reach.
    ChorusProcessor chorus (0);
    for (const double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 8000.0, 100.0, 1.0, 0.0, -1.0 })
    {
        chorus.prepare (stereoSpec (rate));
        const auto& state = chorus.getState();
        // A rate of zero or below is expected to count as 44100, which makes the full pre-delay
        // 882 samples.
        const double preDelay = 0.02 * (rate > 0.0 ? rate : 44100.0);
        for (std::size_t i = 0; i < numChorusVoices; ++i)
        {
            // For a base delay of 30 ms this is 1323 + 441 = 1764 samples, whatever the rate.
            double longest = chorusBaseDelaySeconds[i] * 44100.0 + 441.0;
            if (i < 2)
                longest = std::max (longest, 227.0 + 88.0);
            if (i < 4)
                longest = std::max (longest, 309.0 + 88.0);
            const auto& line = state.delayLines[i];
            // The 3 extra samples cover the cubic, whose last tap lies two samples beyond the
            // whole part of the delay. A 30 ms voice at 48 kHz needs 960 + 1764 + 3 = 2727, for
            // which the smallest power of two is 4096.
            EXPECT_GE (static_cast<double> (line.size), preDelay + longest + 3.0) << "rate " << rate << " voice " << i;
            EXPECT_EQ (line.size & line.mask, 0u);
            // The storage is longer than the ring by the guard samples, so the ring's length has
            // to be taken from size and not from the vector.
            EXPECT_EQ (line.data.size(), line.size + CircularDelayLine::guard);
        }
    }
}

TEST (ChorusProcessor, PrepareClearsEveryLine)
{
    // Audio in the lines before a prepare never comes out after it, for the
    // voices of every type.
    for (const int type : { 0, 1, 2, 3 })
    {
        // Type 2 runs all ten voices, so every line holds audio before the first prepare,
        // whichever type is then tested.
        auto chorus = makeChorus (2, 0.95f, 1.0f, 1.0f, 48000.0);
        auto noise = makeStereoNoise (8192, 0.5f, 9);
        processInBlocks (chorus, noise, { 512 });

        for (const double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        {
            chorus.prepare (stereoSpec (rate));
            chorus.onTypeChanged (static_cast<float> (type));
            // Longer than any delay here, at most 3840 + 1764 = 5604 samples at 192 kHz, so that
            // leftovers anywhere within reach of a voice would come out.
            auto silence = makeStereo (8192, [] (int, int) { return 0.0f; });
            processInBlocks (chorus, silence, { 512 });
            EXPECT_EQ (peakLevel (silence), 0.0f) << "type " << type << " rate " << rate;

            // Puts audio back into the lines of the current type, so that the next rate's prepare
            // again has something to clear.
            auto more = makeStereoNoise (1024, 0.5f, 10);
            processInBlocks (chorus, more, { 512 });
        }
    }
}

TEST (ChorusProcessor, SettersIgnoreNonFiniteAndClampToTheirRanges)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    ChorusProcessor chorus (0);
    const auto& state = chorus.getState();

    chorus.onFeedbackChanged (0.3f);
    chorus.onFeedbackChanged (nan);
    EXPECT_EQ (state.feedback, 0.3f);
    // The lower limit of 0.01 keeps the inverse finite, at 100.
    chorus.onFeedbackChanged (0.0f);
    EXPECT_EQ (state.feedback, 0.01f);
    EXPECT_EQ (state.inverseFeedback, 100.0f);
    // Infinity is ignored and not clamped: the feedback stays at 0.01 and does not go to the upper
    // limit, as the finite 2 below does.
    chorus.onFeedbackChanged (inf);
    EXPECT_EQ (state.feedback, 0.01f);
    chorus.onFeedbackChanged (2.0f);
    EXPECT_EQ (state.feedback, 0.95f);

    chorus.onDepthChanged (0.4f);
    chorus.onDepthChanged (nan);
    EXPECT_EQ (state.depth, 0.4f);
    chorus.onDepthChanged (-1.0f);
    EXPECT_EQ (state.depth, 0.0f);

    chorus.onPreDelayChanged (0.6f);
    chorus.onPreDelayChanged (-inf);
    EXPECT_EQ (state.preDelay, 0.6f);
    chorus.onPreDelayChanged (3.0f);
    EXPECT_EQ (state.preDelay, 1.0f);

    chorus.onFrequencyChanged (1.5f);
    chorus.onFrequencyChanged (nan);
    EXPECT_EQ (state.frequency, 1.5f);
    chorus.onFrequencyChanged (1e9f);
    EXPECT_EQ (state.frequency, 2.0f);

    chorus.onTypeChanged (2.0f);
    // NaN has no meaningful integer value, so the setter has to turn it away before any
    // conversion; the type stays at 2.
    chorus.onTypeChanged (nan);
    EXPECT_EQ (state.type, 2u);
}
