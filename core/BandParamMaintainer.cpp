#include "core/BandParamMaintainer.h"

#include "core/ParameterManager.h"
#include "core/Params.h"

#include <cmath>

namespace
{
// Four times the largest read-back error of a whole frequency (at 20 kHz).
constexpr float wholeHertzTolerance = 0.05f;
} // namespace

BandParamMaintainer::BandParamMaintainer (ParameterManager& manager) : parameterManager (manager), callbacks (manager)
{
    for (int band = 0; band < numBands; ++band)
        frequencyParameters[(size_t) band] = parameterManager.getParameter (getBandParamIds (band).highFrequency);

    callbacks.addParameterSetter (globalBandCountId, bandCount);
    for (int band = 0; band < numBands; ++band)
        callbacks.addParameterCallback (getBandParamIds (band).highFrequency,
                                        [this, band] (float value) { onBandFrequencyChanged (band, value); });
    callbacks.addParameterCallback (globalBandCountId, [this] (float value) { onBandCountChanged (value); });
}

float BandParamMaintainer::toWholeHertz (float hertz) noexcept
{
    return std::floor (hertz + wholeHertzTolerance);
}

float BandParamMaintainer::lowerLimit (int band) noexcept
{
    return lowestFrequency + minimumSpacing * (float) (band + 1);
}

float BandParamMaintainer::upperLimit (int band, int numActiveBands) noexcept
{
    return highestFrequency - minimumSpacing * (float) (numActiveBands - 1 - band);
}

int BandParamMaintainer::activeBandCount() const noexcept
{
    return juce::jlimit (0, numBands, bandCount);
}

void BandParamMaintainer::onBandFrequencyChanged (int band, float value)
{
    polledValues[(size_t) band] = value;
    moveBand (band, toWholeHertz (value));
}

void BandParamMaintainer::onBandCountChanged (float value)
{
    bandCount = (int) value;

    // A band that becomes active less than the spacing above the one under
    // it is lifted to the spacing; as a band moved up, it then pushes the
    // bands above it in update()'s upward pass.
    for (int i = 1; i < activeBandCount(); ++i)
    {
        const auto lowest = bands[(size_t) i - 1].frequency + minimumSpacing;
        if (bands[(size_t) i].frequency < lowest)
            moveBand (i, lowest);
    }
}

void BandParamMaintainer::moveBand (int band, float newFrequency)
{
    auto& state = bands[(size_t) band];
    if (newFrequency > state.frequency)
        state.direction = movedUp;
    else if (newFrequency < state.frequency)
        state.direction = movedDown;

    state.frequency = newFrequency;
}

void BandParamMaintainer::update()
{
    callbacks.update();

    const auto n = activeBandCount();
    const auto tooClose = [this] (int lower, int upper) {
        const auto a = bands[(size_t) lower].frequency;
        const auto b = bands[(size_t) upper].frequency;
        return std::abs (a - b) < minimumSpacing || a > b;
    };

    // A band moved up pushes the bands above it up.
    for (int i = 0; i + 1 < n; ++i)
        if (bands[(size_t) i].direction == movedUp && tooClose (i, i + 1))
            moveBand (i + 1, bands[(size_t) i].frequency + minimumSpacing);

    // A band moved down pushes the bands below it down.
    for (int j = n - 1; j >= 1; --j)
        if (bands[(size_t) j].direction == movedDown && tooClose (j - 1, j))
            moveBand (j - 1, bands[(size_t) j].frequency - minimumSpacing);

    for (int i = 0; i < n; ++i)
    {
        const auto frequency = bands[(size_t) i].frequency;
        const auto hi = upperLimit (i, n);
        const auto lo = lowerLimit (i);
        if (frequency > hi)
            moveBand (i, hi);
        else if (frequency < lo)
            moveBand (i, lo);
    }

    // The band count is read again after each write: a subclass's write may
    // run code that changes it.
    for (int i = 0; i < activeBandCount(); ++i)
    {
        auto& state = bands[(size_t) i];
        if (state.direction != unchanged)
        {
            applyFrequency (i, state.frequency);
            state.direction = unchanged;
        }
    }
}

void BandParamMaintainer::applyFrequency (int band, float hertz)
{
    if (! juce::isPositiveAndBelow (band, numBands) || frequencyParameters[(size_t) band] == nullptr)
        return;

    // Only where the value is still the one the correction was worked out
    // from: a value the host or a state load wrote since the poll wins, and
    // the next update corrects that one instead.
    auto& parameter = *frequencyParameters[(size_t) band];
    const auto normalised = Params::frequencyConvertTo0To1 (juce::jlimit (lowestFrequency, highestFrequency, hertz));
    const auto written = parameter.setValueIfUnchanged (polledValues[(size_t) band], normalised);
    if (! written.has_value())
        return;

    // The registry learns the value written, so a later host value (even the
    // one it had before the correction) is judged against what the parameter
    // holds now.
    polledValues[(size_t) band] = *written;
    callbacks.acknowledge (parameter, *written);
}
