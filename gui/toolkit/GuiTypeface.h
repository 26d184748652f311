#pragma once

#include <juce_graphics/juce_graphics.h>

/** The typeface made from the embedded font. It is made on first use (on
    the message thread), not while the module's constants are initialised,
    and released when JUCE shuts down; the next use after a restart of JUCE
    makes it again. */
juce::Typeface::Ptr guiTypeface();
