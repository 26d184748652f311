#pragma once

#include "core/GinParameterCallback.h"
#include "core/ParameterIds.h"

#include <array>

/** Keeps the crossover frequencies of the active bands in ascending order, at
    least 100 Hz apart and inside 20 Hz to 20 kHz with room for the bands above
    and below. Each update polls the band count and the five crossover
    parameters, works out corrected frequencies in whole hertz and hands every
    band that moved to applyFrequency.

    This class's own applyFrequency writes the parameter back without any
    listener call, so it may run on the audio thread; the CLAP layer finds the
    change by comparing values after the block. Subclasses write elsewhere
    (the editor's copy into its data model). */
class BandParamMaintainer
{
public:
    explicit BandParamMaintainer (ParameterManager& manager);
    virtual ~BandParamMaintainer() = default;

    /** Poll, correct and write back every band whose frequency moved. Fixed-size
        state only: no allocation, no lock. */
    void update();

    /** Writes one corrected frequency (whole hertz) back. */
    virtual void applyFrequency (int band, float hertz);

    struct BandState
    {
        float frequency = 20.0f;
        int direction = 0;
    };

    static constexpr int unchanged = 0;
    static constexpr int movedUp = 1;
    static constexpr int movedDown = 2;

    static constexpr float minimumSpacing = 100.0f;
    static constexpr float lowestFrequency = 20.0f;
    static constexpr float highestFrequency = 20000.0f;

    /** A polled frequency in whole hertz. Values a hair below a whole number
        count as that number: writing a whole frequency through the normalised
        range reads back up to about 0.012 Hz low, and a plain floor would then
        lose a hertz on every block. */
    static float toWholeHertz (float hertz) noexcept;

    /** The range a band's frequency is clamped to at a band count. */
    static float lowerLimit (int band) noexcept;
    static float upperLimit (int band, int numActiveBands) noexcept;

protected:
    void onBandFrequencyChanged (int band, float value);
    void onBandCountChanged (float value);

    /** Moves a band and records the direction of the move. */
    void moveBand (int band, float newFrequency);

    int activeBandCount() const noexcept;

    ParameterManager& parameterManager;
    kel::GinParameterCallback callbacks;
    int bandCount = 0;
    std::array<BandState, numBands> bands;

private:
    std::array<gin::Parameter*, numBands> frequencyParameters {};
    std::array<float, numBands> polledValues {}; // plain value each band's correction was worked out from
};
