#include "gui/toolkit/FrequencyAxis.h"

#include "core/Params.h"

float frequencyToX01 (float hertz)
{
    // Written so that a NaN fails the first test: ln (f - 20) is finite only
    // above 20 Hz, and positions above 1 would run past the display.
    if (! (hertz > 20.0f))
        return 0.0f;

    return Params::frequencyConvertTo0To1 (hertz < 20000.0f ? hertz : 20000.0f);
}
