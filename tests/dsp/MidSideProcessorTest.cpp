#include "dsp/MidSideProcessor.h"
#include "StageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** The stage's output for one stereo sample, from the balance and pan laws:
    mid and side re-weighted by 1.5 - w and w + 0.5, a gain of 10^(0.3 w),
    then the balanced pan rule (each side at full gain up to the centre and
    falling linearly to 0 beyond it). */
std::pair<float, float> expectedOutput (float w, float pan, float left, float right)
{
    const double mid = (left + right) * 0.5;
    const double side = (left - right) * 0.5;
    const double gain = std::pow (10.0, 0.3 * w);
    const double leftPan = 2.0 * std::min (0.5, 1.0 - pan);
    const double rightPan = 2.0 * std::min (0.5, static_cast<double> (pan));
    return { static_cast<float> (((1.5 - w) * mid + (w + 0.5) * side) * gain * leftPan),
             static_cast<float> (((1.5 - w) * mid - (w + 0.5) * side) * gain * rightPan) };
}
} // namespace

TEST (MidSideProcessor, BalanceAndPanFollowTheirLaws)
{
    const struct
    {
        float balance, pan, left, right;
    } cases[] = {
        { 0.5f, 0.5f, 0.3f, -0.7f }, // only the +3 dB of the default balance
        { 0.0f, 0.5f, 0.4f, 0.4f }, // mono narrowed: 1.5 x input
        { 1.0f, 0.5f, 0.4f, 0.4f }, // mono widened: 0.5 x input x 10^0.3
        { 1.0f, 0.5f, 0.5f, -0.5f }, // pure side widened: 1.5 x 10^0.3
        { 0.0f, 0.5f, 0.5f, -0.5f }, // pure side narrowed: 0.5
        { 0.25f, 0.0f, 0.2f, 0.9f }, // hard left
        { 0.75f, 1.0f, 0.2f, 0.9f }, // hard right
        { 0.5f, 0.25f, -0.6f, 0.1f }, { 0.5f, 0.8f, -0.6f, 0.1f }, { 0.9f, 0.6f, 1.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        MidSideProcessor stage (0);
        stage.balance = c.balance;
        stage.setPan (c.pan); // before prepare: the pan gains start settled
        stage.prepare (stereoSpec (48000.0));

        auto buffer = makeStereo (64, [&] (int channel, int) { return channel == 0 ? c.left : c.right; });
        stage.process (buffer);

        const auto [left, right] = expectedOutput (c.balance, c.pan, c.left, c.right);
        for (int n = 0; n < buffer.getNumSamples(); n += 21)
        {
            EXPECT_NEAR (buffer.getSample (0, n), left, 1e-6f) << "balance " << c.balance << " pan " << c.pan;
            EXPECT_NEAR (buffer.getSample (1, n), right, 1e-6f) << "balance " << c.balance << " pan " << c.pan;
        }
    }
}

TEST (MidSideProcessor, PanChangesGlideOverFiftyMilliseconds)
{
    const double sampleRate = 48000.0;
    const int rampSamples = static_cast<int> (0.05 * sampleRate);
    MidSideProcessor stage (1);
    stage.prepare (stereoSpec (sampleRate, rampSamples * 2));
    stage.setPan (0.0f); // hard left

    auto buffer = makeStereo (rampSamples * 2, [] (int, int) { return 0.5f; });
    stage.process (buffer);
    const float gain = std::pow (10.0f, 0.15f);

    EXPECT_NEAR (buffer.getSample (1, 0), 0.5f * gain, 1e-3f); // starts from the centre
    EXPECT_NEAR (buffer.getSample (1, rampSamples / 2), 0.25f * gain, 2e-3f); // half way down
    EXPECT_NEAR (buffer.getSample (1, rampSamples + 10), 0.0f, 1e-6f); // arrived
    EXPECT_NEAR (buffer.getSample (0, rampSamples + 10), 0.5f * gain, 1e-6f); // left at full gain
}

TEST (MidSideProcessor, OutOfRangeAndNonFiniteSettingsStayDefined)
{
    MidSideProcessor stage (0);
    stage.setPan (std::numeric_limits<float>::quiet_NaN()); // ignored: stays centred
    stage.setPan (7.0f); // hard right
    stage.balance = std::numeric_limits<float>::infinity(); // not a balance: the neutral one
    stage.prepare (stereoSpec (std::numeric_limits<double>::quiet_NaN()));

    auto buffer = makeStereo (32, [] (int, int) { return 0.5f; });
    stage.process (buffer);
    const auto [left, right] = expectedOutput (0.5f, 1.0f, 0.5f, 0.5f);
    EXPECT_NEAR (buffer.getSample (0, 31), left, 1e-6f);
    EXPECT_NEAR (buffer.getSample (1, 31), right, 1e-6f);
}

TEST (MidSideProcessor, ANonFiniteBlockLeavesNoTrace)
{
    MidSideProcessor stage (0);
    stage.prepare (stereoSpec (44100.0));
    auto poisoned = makeStereo (16,
                                [] (int, int n) { return n == 3 ? std::numeric_limits<float>::quiet_NaN() : 1e30f; });
    stage.process (poisoned);

    auto clean = makeStereoNoise (256, 0.5f, 3);
    stage.process (clean);
    EXPECT_TRUE (allFinite (clean));
}
