#include "gui/toolkit/GuiTypeface.h"

#include <BinaryData.h>

#include <juce_events/juce_events.h>

juce::Typeface::Ptr guiTypeface()
{
    jassert (juce::MessageManager::existsAndIsCurrentThread());
    static const juce::Typeface::Ptr typeface = juce::Typeface::createSystemTypefaceFor (
        BinaryData::JupiteroidRegular_ttf, (size_t) BinaryData::JupiteroidRegular_ttfSize);
    return typeface;
}
