/*
 * Draws a digit from a bit mask: paint pairs each segment's bit with a line and looks the bit up
 * in segmentMask. The mask is a plain field, so whoever changes it must also ask for a repaint.
 */
#include "gui/toolkit/SevenSegmentDisplay.h"

const std::array<std::uint32_t, 10> sevenSegmentDigitMasks { 237, 192, 103, 199, 202, 143, 175, 193, 239, 207 };

namespace
{
enum SegmentBit : std::uint32_t
{
    top = 1u << 0,
    middle = 1u << 1,
    bottom = 1u << 2,
    upperLeft = 1u << 3,
    lowerLeft = 1u << 5,
    upperRight = 1u << 6,
    lowerRight = 1u << 7,
};
} // namespace

SevenSegmentDisplay::~SevenSegmentDisplay() = default;

void SevenSegmentDisplay::paint (juce::Graphics& g)
{
    const auto innerWidth = juce::jmax (0, getWidth() - 20);
    const auto innerHeight = juce::jmax (0, getHeight() - 20);
    const auto right = (float) (innerWidth + 10);
    const auto base = (float) (innerHeight + 10);
    // The integer halving puts the middle line on a whole unit, below the centre for odd heights:
    // an inner height of 21 gives 21, not 20.5.
    const auto mid = (float) (10 + innerHeight - innerHeight / 2);

    struct Segment
    {
        std::uint32_t bit;
        juce::Line<float> line;
    };
    const Segment segments[] {
        { top, { 10.0f, 10.0f, right, 10.0f } },     { middle, { 10.0f, mid, right, mid } },
        { bottom, { 10.0f, base, right, base } },    { upperLeft, { 10.0f, 10.0f, 10.0f, mid } },
        { lowerLeft, { 10.0f, base, 10.0f, mid } },  { upperRight, { right, 10.0f, right, mid } },
        { lowerRight, { right, base, right, mid } },
    };

    for (const auto& segment : segments)
    {
        // A mask of 192 has bits 6 and 7 set, so only the two right segments are lit.
        const bool lit = (segmentMask & segment.bit) != 0;
        g.setColour (lit ? juce::Colours::white : juce::Colours::white.withAlpha ((juce::uint8) 0x1a));
        g.drawLine (segment.line, 1.0f);
    }
}

void SevenSegmentDisplay::resized() {}
