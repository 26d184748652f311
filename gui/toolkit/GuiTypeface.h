#pragma once

#include <juce_graphics/juce_graphics.h>

/** The typeface made from the embedded font. It is made on first use (on
    the message thread), not while the module's constants are initialised,
    and then kept for the rest of the process. */
juce::Typeface::Ptr guiTypeface();
