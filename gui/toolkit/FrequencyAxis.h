#pragma once

/** The editor's logarithmic frequency axis, shared by the crossover knobs,
    the band tabs and the spectrum: 0 at 20 Hz, 1 at 20 kHz, the normalised
    crossover position (ln (f - 20) / ln 19980) squared. A frequency outside
    20..20000 Hz is clamped first and a NaN counts as 20 Hz, so every
    position is finite and the axis is monotonic (up to 21 Hz, which no
    crossover can hold, everything lies at 0). */
float frequencyToX01 (float hertz);
