#include "gui/toolkit/FrequencyAxis.h"

#include "core/Params.h"

float frequencyToX01 (float hertz)
{
    // Written so that a NaN fails the first test. Below 21 Hz ln (f - 20) is
    // negative (or not finite) and its square would climb back towards 1;
    // the crossover mapping, 20 + 19980^sqrt(x), never gives a frequency
    // between 20 and 21 Hz. Positions above 1 would run past the display.
    if (! (hertz > 21.0f))
        return 0.0f;

    return Params::frequencyConvertTo0To1 (hertz < 20000.0f ? hertz : 20000.0f);
}
