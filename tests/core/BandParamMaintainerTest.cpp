#include "CoreTestSupport.h"

#include "core/BandParamMaintainer.h"
#include "core/BrisalAudioProcessor.h"
#include "core/ParameterIds.h"
#include "core/Params.h"

#include <functional>
#include <vector>

namespace
{
struct Write
{
    int band;
    float hertz;
    bool operator== (const Write& other) const { return band == other.band && hertz == other.hertz; }
};

void PrintTo (const Write& write, std::ostream* os)
{
    *os << "band " << write.band << " -> " << write.hertz << " Hz";
}

/** The processor's keeper with every write-back recorded; an optional hook
    runs between the correction and the write, where another thread could
    change the parameter. */
class RecordingKeeper : public BandParamMaintainer
{
public:
    using BandParamMaintainer::BandParamMaintainer;

    void applyFrequency (int band, float hertz) override
    {
        writes.push_back ({ band, hertz });
        if (beforeWrite)
            beforeWrite (band);
        BandParamMaintainer::applyFrequency (band, hertz);
    }

    std::vector<Write> writes;
    std::function<void (int)> beforeWrite;
};

/** Counts JUCE's listener calls: the keeper must reach none of them. */
struct ListenerCalls : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++count; }
    void parameterGestureChanged (int, bool) override { ++count; }
    int count = 0;
};

// The largest error of a whole frequency written through the normalised range.
constexpr float readBackTolerance = 0.02f;

class KeeperTest : public coretest::CoreTest
{
protected:
    gin::Parameter& frequency (int band)
    {
        return *processor.parameterManager.getParameter (getBandParamIds (band).highFrequency);
    }

    void setBandCount (int count)
    {
        processor.parameterManager.getParameter (globalBandCountId)->setPlainValue ((float) count);
    }

    BrisalAudioProcessor processor;
};

struct KeeperCase
{
    const char* name;
    int bandCount;
    std::array<float, numBands> start; // settled before the move, all five bands
    std::vector<std::pair<int, float>> moves;
    int newBandCount; // 0: unchanged
    std::array<float, numBands> expected;
    std::vector<Write> expectedWrites;
};

const KeeperCase keeperCases[] {
    { "band 0 moved up pushes band 1 up",
      3,
      { 900, 1050, 5000, 7043, 20000 },
      { { 0, 1000.7f } },
      0,
      { 1000, 1100, 5000, 7043, 20000 },
      { { 0, 1000 }, { 1, 1100 } } },
    { "band 1 moved down pushes band 0 down",
      3,
      { 1000, 1100, 5000, 7043, 20000 },
      { { 1, 1020 } },
      0,
      { 920, 1020, 5000, 7043, 20000 },
      { { 0, 920 }, { 1, 1020 } } },
    { "bands exactly 100 Hz apart are not pushed",
      2,
      { 1000, 3000, 5000, 7043, 20000 },
      { { 0, 2900 } },
      0,
      { 2900, 3000, 5000, 7043, 20000 },
      { { 0, 2900 } } },
    { "a push past 20 kHz clamps both bands",
      2,
      { 1000, 3000, 5000, 7043, 20000 },
      { { 0, 19950 } },
      0,
      { 19900, 20000, 5000, 7043, 20000 },
      { { 0, 19900 }, { 1, 20000 } } },
    { "a push below the bottom clamps both bands",
      2,
      { 1000, 3000, 5000, 7043, 20000 },
      { { 1, 150 } },
      0,
      { 120, 220, 5000, 7043, 20000 },
      { { 0, 120 }, { 1, 220 } } },
    { "a single band is clamped to 120 Hz",
      1,
      { 1000, 3000, 5000, 7043, 20000 },
      { { 0, 50 } },
      0,
      { 120, 3000, 5000, 7043, 20000 },
      { { 0, 120 } } },
    { "a single band may reach 20 kHz",
      1,
      { 1000, 3000, 5000, 7043, 20000 },
      { { 0, 20000 } },
      0,
      { 20000, 3000, 5000, 7043, 20000 },
      { { 0, 20000 } } },
    { "a user's frequency is written back in whole hertz",
      3,
      { 1000, 2000, 5000, 7043, 20000 },
      { { 1, 2345.6f } },
      0,
      { 1000, 2345, 5000, 7043, 20000 },
      { { 1, 2345 } } },
    { "a band above the band count is never written",
      1,
      { 1000, 3000, 5000, 7043, 20000 },
      { { 3, 50 } },
      0,
      { 1000, 3000, 5000, 50, 20000 },
      {} },
    { "a band that becomes active below the one under it is lifted 100 Hz above it",
      2,
      { 1000, 5000, 3000, 7043, 20000 },
      {},
      3,
      { 1000, 5000, 5100, 7043, 20000 },
      { { 2, 5100 } } },
    { "a band that becomes active close above the one under it is lifted to 100 Hz above it",
      2,
      { 1000, 5000, 5050, 7043, 20000 },
      {},
      3,
      { 1000, 5000, 5100, 7043, 20000 },
      { { 2, 5100 } } },
    { "bands that become active lift each other in turn",
      2,
      { 1000, 5000, 3000, 5050, 20000 },
      {},
      4,
      { 1000, 5000, 5100, 5200, 20000 },
      { { 2, 5100 }, { 3, 5200 } } },
    { "moves in one block on both sides settle in one update",
      4,
      { 1000, 2000, 3000, 4000, 20000 },
      { { 0, 1950 }, { 3, 3050 } },
      0,
      { 1950, 2050, 2950, 3050, 20000 },
      { { 0, 1950 }, { 1, 2050 }, { 2, 2950 }, { 3, 3050 } } },
};

TEST_F (KeeperTest, WorkedExamplesKeepOrderSpacingAndLimits)
{
    for (const auto& c : keeperCases)
    {
        SCOPED_TRACE (c.name);
        RecordingKeeper keeper (processor.parameterManager);
        setBandCount (c.bandCount);
        for (int band = 0; band < numBands; ++band)
            frequency (band).setPlainValue (c.start[(size_t) band]);
        keeper.update();
        for (int band = 0; band < numBands; ++band)
            ASSERT_NEAR (frequency (band).getPlainValue(), c.start[(size_t) band], readBackTolerance)
                << "band " << band;

        keeper.writes.clear();
        for (const auto& [band, hertz] : c.moves)
            frequency (band).setPlainValue (hertz);
        if (c.newBandCount != 0)
            setBandCount (c.newBandCount);
        keeper.update();

        EXPECT_EQ (keeper.writes, c.expectedWrites);
        for (int band = 0; band < numBands; ++band)
            EXPECT_NEAR (frequency (band).getPlainValue(), c.expected[(size_t) band], readBackTolerance)
                << "band " << band;

        // A corrected layout is a fixed point.
        keeper.writes.clear();
        keeper.update();
        EXPECT_TRUE (keeper.writes.empty());
    }
}

TEST_F (KeeperTest, LimitsAtEveryBandCount)
{
    // Lower and upper limit of each active band, for band counts 1 to 5.
    const float lower[] { 120, 220, 320, 420, 520 };
    const float upper[numBands][numBands] { { 20000 },
                                            { 19900, 20000 },
                                            { 19800, 19900, 20000 },
                                            { 19700, 19800, 19900, 20000 },
                                            { 19600, 19700, 19800, 19900, 20000 } };

    for (int count = 1; count <= numBands; ++count)
    {
        SCOPED_TRACE ("band count " + std::to_string (count));
        RecordingKeeper keeper (processor.parameterManager);
        setBandCount (count);

        for (int band = 0; band < numBands; ++band)
            frequency (band).setPlainValue (20000);
        keeper.update();
        for (int band = 0; band < count; ++band)
            EXPECT_NEAR (frequency (band).getPlainValue(), upper[count - 1][band], readBackTolerance)
                << "band " << band;

        for (int band = 0; band < numBands; ++band)
            frequency (band).setPlainValue (20);
        keeper.update();
        for (int band = 0; band < count; ++band)
            EXPECT_NEAR (frequency (band).getPlainValue(), lower[band], readBackTolerance) << "band " << band;
    }
}

TEST_F (KeeperTest, EveryWholeFrequencyIsAFixedPoint)
{
    RecordingKeeper keeper (processor.parameterManager);
    keeper.update();
    auto& band0 = frequency (0);

    std::vector<int> creeping;
    const auto checkSettled = [&] (int hertz) {
        // Nothing changed: a second update writes nothing and the value holds.
        const auto settled = band0.getPlainValue();
        keeper.writes.clear();
        keeper.update();
        if (! keeper.writes.empty() || band0.getPlainValue() != settled
            || std::abs (settled - (float) std::max (hertz, 120)) > readBackTolerance)
            creeping.push_back (hertz);
    };

    // As the host or the editor writes it: through the normalised range, which
    // reads back a hair below the whole number for many frequencies.
    for (int hertz = 20; hertz <= 20000; ++hertz)
    {
        band0.setValue (Params::frequencyConvertTo0To1 ((float) hertz));
        keeper.update();
        checkSettled (hertz);
    }

    // Through the keeper's own write-back: each step down moves the floored
    // frequency, so every one is written.
    for (int hertz = 19999; hertz >= 20; --hertz)
    {
        band0.setPlainValue ((float) hertz + 0.5f);
        keeper.writes.clear();
        keeper.update();
        if (keeper.writes != std::vector<Write> { { 0, (float) std::max (hertz, 120) } })
            creeping.push_back (hertz);
        checkSettled (hertz);
    }

    EXPECT_TRUE (creeping.empty()) << creeping.size() << " frequencies creep, the first " << creeping.front();
}

TEST_F (KeeperTest, ACorrectionNeverOverwritesAValueWrittenSinceThePoll)
{
    RecordingKeeper keeper (processor.parameterManager);
    keeper.update();
    keeper.writes.clear();
    auto& band0 = frequency (0);

    // The keeper polls 50 Hz and corrects it to 120 Hz, but the host writes
    // 5000.5 Hz before the correction lands: the host's value stays.
    band0.setPlainValue (50);
    keeper.beforeWrite = [&] (int) { band0.setPlainValue (5000.5f); };
    keeper.update();
    EXPECT_EQ (keeper.writes, (std::vector<Write> { { 0, 120 } }));
    EXPECT_EQ (band0.getPlainValue(), 5000.5f);

    // The next update corrects the host's value instead.
    keeper.beforeWrite = nullptr;
    keeper.writes.clear();
    keeper.update();
    EXPECT_EQ (keeper.writes, (std::vector<Write> { { 0, 5000 } }));
    EXPECT_NEAR (band0.getPlainValue(), 5000, readBackTolerance);
}

TEST_F (KeeperTest, WriteBackReachesNoJuceListener)
{
    ListenerCalls calls;
    for (int band = 0; band < numBands; ++band)
        static_cast<juce::AudioProcessorParameter&> (frequency (band)).addListener (&calls);

    RecordingKeeper keeper (processor.parameterManager);
    setBandCount (5);
    keeper.update();
    keeper.writes.clear();

    // Band 2 moved to the bottom pushes bands 1 and 0 down; all three are
    // clamped to their lower limits and written back.
    frequency (2).setPlainValue (20);
    keeper.update();

    EXPECT_EQ (keeper.writes.size(), 3u);
    EXPECT_NEAR (frequency (0).getPlainValue(), 120, readBackTolerance);
    EXPECT_NEAR (frequency (2).getPlainValue(), 320, readBackTolerance);
    EXPECT_EQ (calls.count, 0);

    for (int band = 0; band < numBands; ++band)
        static_cast<juce::AudioProcessorParameter&> (frequency (band)).removeListener (&calls);
}

class ProcessorKeeperTest : public KeeperTest
{
protected:
    void SetUp() override { processor.prepareToPlay (48000.0, blockSize); }

    void processBlock (int channels)
    {
        juce::AudioBuffer<float> buffer (channels, blockSize);
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    static constexpr int blockSize = 64;
};

TEST_F (ProcessorKeeperTest, FirstStereoBlockMovesBandZeroToItsLowerLimitOnce)
{
    ListenerCalls calls;
    for (auto* parameter : processor.getParameters())
        parameter->addListener (&calls);

    auto& band0 = frequency (0);
    ASSERT_NEAR (band0.getPlainValue(), 103.80786f, 1e-3f);

    // A mono block passes untouched: the keeper does not run.
    processBlock (1);
    EXPECT_NEAR (band0.getPlainValue(), 103.80786f, 1e-3f);

    processBlock (2);
    EXPECT_NEAR (band0.getPlainValue(), 120.0f, readBackTolerance);
    const auto corrected = band0.getPlainValue();

    processBlock (2);
    EXPECT_EQ (band0.getPlainValue(), corrected);

    // The inactive bands keep their defaults; nothing reached JUCE's listeners.
    EXPECT_NEAR (frequency (1).getPlainValue(), 544.72937f, 1e-3f);
    EXPECT_NEAR (frequency (4).getPlainValue(), 20000.0f, 1e-3f);
    EXPECT_EQ (calls.count, 0);

    for (auto* parameter : processor.getParameters())
        parameter->removeListener (&calls);
}
} // namespace
