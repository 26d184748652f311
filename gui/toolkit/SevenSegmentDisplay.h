#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

/** The lit segments of the digits 0 to 9. Bits: 0 top, 1 middle, 2 bottom,
    3 upper left, 5 lower left, 6 upper right, 7 lower right (4 unused). */
extern const std::array<std::uint32_t, 10> sevenSegmentDigitMasks;

/** One seven-segment digit drawn with 1-unit lines inside a 10-unit margin:
    lit segments white, the others faintly. */
class SevenSegmentDisplay : public juce::Component
{
public:
    SevenSegmentDisplay() = default;
    ~SevenSegmentDisplay() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Bits 0 to 7 are read (see sevenSegmentDigitMasks). */
    std::uint32_t segmentMask = 0;

private:
    JUCE_DECLARE_NON_COPYABLE (SevenSegmentDisplay)
};
