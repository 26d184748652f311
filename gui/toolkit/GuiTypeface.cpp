/*
 * Keeps the typeface of the embedded font in a singleton that JUCE deletes at shutdown, and hands
 * out counted references to it.
 */
#include "gui/toolkit/GuiTypeface.h"

#include <BinaryData.h>

#include <juce_events/juce_events.h>

namespace
{
class TypefaceHolder : private juce::DeletedAtShutdown
{
public:
    // Resets the singleton pointer, so that a later getInstance() builds a new holder instead of
    // returning this deleted one.
    ~TypefaceHolder() override { clearSingletonInstance(); }

    const juce::Typeface::Ptr typeface = juce::Typeface::createSystemTypefaceFor (
        BinaryData::JupiteroidRegular_ttf, (size_t) BinaryData::JupiteroidRegular_ttfSize);

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (TypefaceHolder)
};

JUCE_IMPLEMENT_SINGLETON (TypefaceHolder)
} // namespace

juce::Typeface::Ptr guiTypeface()
{
    jassert (juce::MessageManager::existsAndIsCurrentThread());
    return TypefaceHolder::getInstance()->typeface;
}
