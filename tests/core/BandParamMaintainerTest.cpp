#include "CoreTestSupport.h"

#include "core/BandParamMaintainer.h"
#include "core/BrisalAudioProcessor.h"
#include "core/ParameterIds.h"
#include "core/Params.h"
#include "tests/support/KeeperCases.h"

#include <functional>
#include <vector>

namespace
{
using quillane::testsupport::KeeperWrite;
static_assert (quillane::testsupport::keeperBands == numBands);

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

    std::vector<KeeperWrite> writes;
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

TEST_F (KeeperTest, WorkedExamplesKeepOrderSpacingAndLimits)
{
    for (const auto& c : quillane::testsupport::keeperCases())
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
    const auto& lower = quillane::testsupport::keeperLowerLimits;
    const auto& upper = quillane::testsupport::keeperUpperLimits;
    for (int count = 1; count <= numBands; ++count)
    {
        SCOPED_TRACE ("band count " + std::to_string (count));
        RecordingKeeper keeper (processor.parameterManager);
        setBandCount (count);

        for (int band = 0; band < numBands; ++band)
            frequency (band).setPlainValue (20000);
        keeper.update();
        for (int band = 0; band < count; ++band)
            EXPECT_NEAR (frequency (band).getPlainValue(), upper[(size_t) count - 1][(size_t) band], readBackTolerance)
                << "band " << band;

        for (int band = 0; band < numBands; ++band)
            frequency (band).setPlainValue (20);
        keeper.update();
        for (int band = 0; band < count; ++band)
            EXPECT_NEAR (frequency (band).getPlainValue(), lower[(size_t) band], readBackTolerance) << "band " << band;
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
        if (keeper.writes != std::vector<KeeperWrite> { { 0, (float) std::max (hertz, 120) } })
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
    EXPECT_EQ (keeper.writes, (std::vector<KeeperWrite> { { 0, 120 } }));
    EXPECT_EQ (band0.getPlainValue(), 5000.5f);

    // The next update corrects the host's value instead.
    keeper.beforeWrite = nullptr;
    keeper.writes.clear();
    keeper.update();
    EXPECT_EQ (keeper.writes, (std::vector<KeeperWrite> { { 0, 5000 } }));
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
