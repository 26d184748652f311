/*
 * Drives the plug-in block by block and checks that it keeps the active crossover frequencies in
 * order, at least 100 Hz apart and within their limits. Each test sends values in hertz, converted
 * with toNormalised, runs processBlock, and reads the result back through frequency and toHertz.
 * processBlock also returns which bands the plug-in reported, so a test can check both the stored
 * values and what the host was told. Many tests end with an extra block that must send nothing,
 * which shows that a correction settles at once.
 */
#include "tests/clap/QuillaneFixture.h"
#include "tests/support/KeeperCases.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The crossover order keeper as the host sees it: frequencies sent as
// parameter events, corrections read back with get_value and received as the
// plug-in's output events.
namespace quillane::test
{
namespace
{
constexpr int numBands = testsupport::keeperBands;

// The crossover range's mapping between hertz and the host's 0..1 value.
double toNormalised (float hertz)
{
    // The logarithm of 0 is minus infinity, so 20 Hz needs its own branch. Below 20 Hz the formula
    // gives NaN, and between 20 and 21 Hz the square drops the logarithm's minus sign, so callers
    // pass 20 or at least 21.
    if (hertz == 20.0f)
        return 0.0;
    // 9.902487 is the natural logarithm of 19980, the width of the range in hertz, so 20000 Hz
    // gives 1.
    const auto normalisedLog = std::log (hertz - 20.0f) / 9.902487f;
    return normalisedLog * normalisedLog;
}

float toHertz (double normalised)
{
    // Inverse of toNormalised: 0.2 has the square root 0.4472, and 19980 to that power is about
    // 83.8, so the result is about 103.8 Hz. At 0 the formula would give 21 Hz, because any number
    // to the power 0 is 1, hence the separate answer of 20.
    const auto x = (float) normalised;
    return x == 0.0f ? 20.0f : 20.0f + std::pow (19980.0f, std::sqrt (x));
}

std::string frequencyId (int band)
{
    return "band_" + std::to_string (band) + "_high_frequency";
}

double bandCountValue (int count)
{
    // Five counts spread evenly over 0..1: 1 gives 0, 3 gives 0.5 and 5 gives 1.
    return (count - 1) / 4.0;
}

// A whole frequency read back through get_value has made two trips through
// the normalised range: about 0.025 Hz off at most, near 20 kHz.
constexpr float readBackTolerance = 0.05f;

class Keeper : public QuillaneTest
{
protected:
    void SetUp() override
    {
        QuillaneTest::SetUp();
        ASSERT_NO_FATAL_FAILURE (activate (48000.0, 64));
    }

    /** A fresh, activated instance for the next case. */
    void restart()
    {
        // GoogleTest runs SetUp once per test, so a test with several cases has to repeat it by
        // hand. The plug-in goes first, because it was created with this host.
        plugin.reset();
        host.reset();
        SetUp();
    }

    /** One block; returns the band of every parameter event the plug-in sent
        (-1 for a parameter other than a crossover frequency). */
    std::vector<int> processBlock (const InputEventList* events = nullptr)
    {
        ChannelBuffers audio (2, 64);
        processInPlace (audio, 64, events);
        std::vector<int> bands;
        for (const auto& event : plugin->lastOutputEvents().paramValues())
        {
            // The event is matched by parameter id against every band's id. -1 stays for any other
            // parameter, so an unexpected event shows up in the returned list instead of being
            // dropped.
            int band = -1;
            for (int b = 0; b < numBands; ++b)
                if (event.param_id == parameterId (frequencyId (b)))
                    band = b;
            bands.push_back (band);
            // Compared exactly: the host must be told the very value that get_value returns. Two
            // events for one parameter with different values in one block would fail here too.
            EXPECT_EQ (event.value, plugin->paramValue (event.param_id));
        }
        EXPECT_TRUE (plugin->lastOutputEvents().gestures().empty());
        return bands;
    }

    float frequency (int band) { return toHertz (parameterValue (frequencyId (band))); }
};

// The default of 0.2 is about 103.8 Hz, below band 0's limit of 120 Hz, so the very first block
// has to correct it without any event from the host. The other bands lie beyond the default band
// count of 1 and must keep their defaults, for example 0.4 for band 1.
TEST_F (Keeper, FirstBlockMovesBandZeroToItsLowerLimitAndTellsTheHostOnce)
{
    ASSERT_NEAR (frequency (0), 103.80786f, 1e-3f);

    EXPECT_EQ (processBlock(), std::vector<int> { 0 });
    EXPECT_NEAR (frequency (0), 120.0f, readBackTolerance);

    EXPECT_TRUE (processBlock().empty());
    EXPECT_NEAR (frequency (0), 120.0f, readBackTolerance);
    for (int band = 1; band < numBands; ++band)
        EXPECT_NEAR (parameterValue (frequencyId (band)), (band + 1) / 5.0, 1e-6) << "band " << band;
}

TEST_F (Keeper, WorkedExamplesThroughParameterEvents)
{
    for (const auto& c : testsupport::keeperCases())
    {
        SCOPED_TRACE (c.name);
        // A correction depends on the values held before it, so no case may inherit those of the
        // previous one.
        restart();

        InputEventList setup;
        setup.addParamValue (0, parameterId ("global_band_count"), bandCountValue (c.bandCount));
        for (int band = 0; band < numBands; ++band)
            setup.addParamValue (0, parameterId (frequencyId (band)), toNormalised (c.start[(size_t) band]));
        // The events this block sends are not checked; the quiet block after it and the read-back
        // prove that the start values stand as given, before any move is judged.
        processBlock (&setup);
        ASSERT_TRUE (processBlock().empty());
        for (int band = 0; band < numBands; ++band)
            ASSERT_NEAR (frequency (band), c.start[(size_t) band], readBackTolerance) << "band " << band;

        InputEventList moves;
        for (const auto& [band, hertz] : c.moves)
            moves.addParamValue (0, parameterId (frequencyId (band)), toNormalised (hertz));
        // 0 means that the case leaves the band count alone. Otherwise the new count follows the
        // moves in the same block.
        if (c.newBandCount != 0)
            moves.addParamValue (0, parameterId ("global_band_count"), bandCountValue (c.newBandCount));

        // The lists are compared element by element, so the order of the reported bands counts as
        // well as their number.
        EXPECT_EQ (processBlock (&moves), testsupport::bandsTheHostHearsOf (c));
        for (int band = 0; band < numBands; ++band)
            EXPECT_NEAR (frequency (band), c.expected[(size_t) band], readBackTolerance) << "band " << band;

        EXPECT_TRUE (processBlock().empty());
    }
}

TEST_F (Keeper, LimitsAtEveryBandCount)
{
    const auto& lower = testsupport::keeperLowerLimits;
    const auto& upper = testsupport::keeperUpperLimits;
    for (int count = 1; count <= numBands; ++count)
    {
        SCOPED_TRACE ("band count " + std::to_string (count));
        // Every band is sent to 20000 Hz and then to 20 Hz, so the active ones must spread out
        // from the top and then from the bottom. The instance is kept throughout, so each round
        // starts from the values the last one left.
        for (const bool top : { true, false })
        {
            InputEventList events;
            events.addParamValue (0, parameterId ("global_band_count"), bandCountValue (count));
            for (int band = 0; band < numBands; ++band)
                events.addParamValue (0, parameterId (frequencyId (band)), top ? 1.0 : 0.0);
            processBlock (&events);

            // The upper limits depend on how many bands are active and are looked up by count - 1;
            // the lower limits depend on the band alone. Bands from count upwards are inactive and
            // not checked.
            for (int band = 0; band < count; ++band)
                EXPECT_NEAR (frequency (band), top ? upper[(size_t) count - 1][(size_t) band] : lower[(size_t) band],
                             readBackTolerance)
                    << "band " << band;
            EXPECT_TRUE (processBlock().empty());
        }
    }
}

// The second 1000 Hz equals what the host last sent for band 1, but not the 1300 Hz the plug-in
// holds. Judged against the host's own last value it would look like no change.
TEST_F (Keeper, AValueTheHostSendsAgainIsJudgedAgainstTheCorrectedOne)
{
    InputEventList setup;
    setup.addParamValue (0, parameterId ("global_band_count"), bandCountValue (2));
    setup.addParamValue (0, parameterId (frequencyId (0)), toNormalised (800));
    setup.addParamValue (0, parameterId (frequencyId (1)), toNormalised (1000));
    processBlock (&setup);
    ASSERT_TRUE (processBlock().empty());

    // Band 0 moved above band 1 lifts band 1 to 1300 Hz.
    InputEventList up;
    up.addParamValue (0, parameterId (frequencyId (0)), toNormalised (1200));
    EXPECT_EQ (processBlock (&up), std::vector<int> { 1 });
    EXPECT_NEAR (frequency (1), 1300.0f, readBackTolerance);

    // Automation playback sends band 1's old value again: band 1 moved down,
    // so band 0 goes below it.
    InputEventList again;
    again.addParamValue (0, parameterId (frequencyId (1)), toNormalised (1000));
    EXPECT_EQ (processBlock (&again), std::vector<int> { 0 });
    EXPECT_NEAR (frequency (0), 900.0f, readBackTolerance);
    EXPECT_NEAR (frequency (1), 1000.0f, readBackTolerance);
    EXPECT_TRUE (processBlock().empty());
}

TEST_F (Keeper, WhateverTheHostSendsTheActiveCrossoversStayInOrderAndApart)
{
    // Few distinct values, so that the host often sends one again, as
    // automation playback does, and often one the keeper has just moved.
    const float pool[] { 20, 100, 120, 800, 1000, 1100, 1200, 1300, 5000, 5050, 5100, 19900, 19950, 20000 };
    // The fixed seed repeats the same run with a given standard library. The distributions may
    // differ between libraries, so a failure prints the events sent instead of relying on the
    // seed.
    std::mt19937 random (7);
    std::uniform_int_distribution<size_t> anyValue (0, std::size (pool) - 1);
    std::uniform_int_distribution<int> anyBand (0, numBands - 1), anyCount (1, numBands), eventCount (0, 3);

    std::string history;
    for (int block = 0; block < 3000; ++block)
    {
        InputEventList events;
        if (random() % 8 == 0)
        {
            const auto count = anyCount (random);
            events.addParamValue (0, parameterId ("global_band_count"), bandCountValue (count));
            history += " count " + std::to_string (count) + ";";
        }
        // Zero to three moves, possibly several for one band in the same block.
        for (int i = eventCount (random); i > 0; --i)
        {
            const auto band = anyBand (random);
            const auto hertz = pool[anyValue (random)];
            events.addParamValue (0, parameterId (frequencyId (band)), toNormalised (hertz));
            history += " band " + std::to_string (band) + " " + std::to_string ((int) hertz) + ";";
        }
        processBlock (&events);

        // Reads the count back from the plug-in, undoing bandCountValue: 0.5 times 4 plus 1 is 3.
        // The result is at least 1, so front and back below have an element to return.
        const auto count = (int) std::lround (parameterValue ("global_band_count") * 4.0) + 1;
        std::vector<float> active;
        for (int band = 0; band < count; ++band)
            active.push_back (frequency (band));
        // Only the lower end gets the tolerance, since the highest normalised value, 1, converts
        // to 20000 Hz.
        bool inOrder = active.front() >= 120.0f - readBackTolerance && active.back() <= 20000.0f;
        for (size_t band = 1; band < active.size(); ++band)
            inOrder = inOrder && active[band] - active[band - 1] >= 100.0f - readBackTolerance;
        ASSERT_TRUE (inOrder) << "after block " << block << ":" << ::testing::PrintToString (active)
                              << "\nthe host sent, block after block:" << history;
        history += " |";
    }
}

// A frequency creeps if its trips between hertz and 0..1 move it a little in each block, which
// would keep sending events to the host. Band count stays at its default of 1, so band 0 may go
// all the way up to 20000 Hz, and anything under 120 Hz must settle at 120.
TEST_F (Keeper, NoWholeFrequencyCreeps)
{
    std::vector<int> creeping;
    for (int hertz = 20; hertz <= 20000; ++hertz)
    {
        InputEventList events;
        events.addParamValue (0, parameterId (frequencyId (0)), toNormalised ((float) hertz));
        processBlock (&events);
        // The value after one block is the reference. The condition below runs a second block
        // first and only then reads the value again, and it compares exactly, since even the
        // smallest drift would add up.
        const auto settled = parameterValue (frequencyId (0));

        // Nothing changed: the next block sends nothing and the value holds.
        if (! processBlock().empty() || parameterValue (frequencyId (0)) != settled
            || std::abs (toHertz (settled) - (float) std::max (hertz, 120)) > readBackTolerance)
            creeping.push_back (hertz);
    }
    // The message, with its call to front, is evaluated only when the check fails, and then the
    // list has an element.
    EXPECT_TRUE (creeping.empty()) << creeping.size() << " frequencies creep, the first " << creeping.front();
}
} // namespace
} // namespace quillane::test
