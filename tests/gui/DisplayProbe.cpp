// Whether the editor's widgets can open real windows here. JUCE lists a
// monitor under wine without an X display, but no window can be made there
// (and JUCE fails on the first it tries), so on Windows the probe is a window.
#include "WidgetTestSupport.h"

#if JUCE_WINDOWS
 #ifndef WIN32_LEAN_AND_MEAN
  #define WIN32_LEAN_AND_MEAN
 #endif
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#endif

namespace widgettest
{
bool displayAvailable()
{
#if JUCE_WINDOWS
    const auto probe = CreateWindowExW (0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                        GetModuleHandleW (nullptr), nullptr);
    if (probe == nullptr)
        return false;

    DestroyWindow (probe);
    return true;
#else
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
#endif
}
} // namespace widgettest
