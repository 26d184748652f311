#include "clap/ClapGui.h"

#include "gui/toolkit/GuiConstants.h"

#include <cmath>
#include <cstring>

ClapGui::ClapGui (juce::AudioProcessor& processor_, const clap_host_t& host_) : processor (processor_), host (host_)
{
    holder.setOpaque (true);
}

ClapGui::~ClapGui()
{
    destroy();
}

const char* ClapGui::nativeApi()
{
#if JUCE_WINDOWS
    return CLAP_WINDOW_API_WIN32;
#else
    return CLAP_WINDOW_API_X11;
#endif
}

bool ClapGui::isApiSupported (const char* api, bool isFloating) const
{
    return api != nullptr && ! isFloating && std::strcmp (api, nativeApi()) == 0;
}

bool ClapGui::create (const char* api, bool isFloating)
{
    if (editor != nullptr || ! isApiSupported (api, isFloating) || ! processor.hasEditor())
        return false;

    editor.reset (processor.createEditorIfNeeded());
    if (editor == nullptr)
        return false;

    holder.addAndMakeVisible (*editor);
    editor->addComponentListener (this);
    followEditorSize();
    eventLoop.start();
    return true;
}

void ClapGui::destroy()
{
    if (editor == nullptr)
        return;

    eventLoop.stop();
    editor->removeComponentListener (this);
    repaintFallback.reset();
    holder.removeFromDesktop();
    holder.removeChildComponent (editor.get());
    holder.setVisible (false); // a reopened editor stays hidden until the host shows it
    editor.reset();
#if JUCE_LINUX
    keyboard.windowChanged(); // a menu that closed with the editor may have had the focus
#endif
    parentWindow = nullptr;
    reportedSize = {}; // the next editor's first size is the host's to ask for
}

bool ClapGui::setScale (double scale)
{
    // The editor's own range, checked on the host's double: in the range a
    // double stays the scale it was when made a float, while one too small
    // or too large for a float would reach the editor as 0 or infinity (and
    // converting one too large is not even defined).
    if (editor == nullptr || ! takesHostScale (scale))
        return false;

    editor->setScaleFactor ((float) scale);
    followEditorSize();
    return true;
}

bool ClapGui::getSize (uint32_t* width, uint32_t* height) const
{
    if (editor == nullptr || width == nullptr || height == nullptr)
        return false;

    const auto size = coveredSize();
    *width = (uint32_t) size.x;
    *height = (uint32_t) size.y;
    return true;
}

bool ClapGui::adjustSize (uint32_t* width, uint32_t* height) const
{
    // Not resizable: the only size is the current one.
    return getSize (width, height);
}

bool ClapGui::setSize (uint32_t width, uint32_t height) const
{
    uint32_t currentWidth = 0, currentHeight = 0;
    return getSize (&currentWidth, &currentHeight) && width == currentWidth && height == currentHeight;
}

bool ClapGui::setParent (const clap_window_t* window)
{
    if (editor == nullptr || window == nullptr)
        return false;

#if JUCE_WINDOWS
    void* nativeParent = window->win32;
#else
    auto* nativeParent = reinterpret_cast<void*> (window->x11);
#endif
    if (nativeParent == nullptr)
        return false;

    if (holder.isOnDesktop() && nativeParent == parentWindow)
        return true;

    // JUCE keeps a component's native window when it is added to the desktop
    // again with the same flags, so a new parent needs a new window: the old
    // one goes with its parent.
    repaintFallback.reset();
    holder.removeFromDesktop();
    parentWindow = nullptr;

    holder.addToDesktop (0, nativeParent);
    if (! holder.isOnDesktop())
        return false;

    parentWindow = nativeParent;
#if JUCE_WINDOWS
    repaintFallback = std::make_unique<RepaintFallback> (holder);
#elif JUCE_LINUX
    keyboard.windowChanged(); // the new window hears no keys from the start
#endif
    return true;
}

bool ClapGui::show()
{
    if (editor == nullptr)
        return false;

    holder.setVisible (true);
    return true;
}

bool ClapGui::hide()
{
    if (editor == nullptr)
        return false;

    holder.setVisible (false);
    return true;
}

bool ClapGui::onTimer (clap_id timerId)
{
    return eventLoop.onTimer (timerId);
}

bool ClapGui::onFd (int fd)
{
    return eventLoop.onFd (fd);
}

void ClapGui::componentMovedOrResized (juce::Component&, bool, bool)
{
    followEditorSize();
}

juce::Point<int> ClapGui::coveredSize() const
{
    // At a fractional scale the editor ends inside a pixel (812.5 wide at
    // 1.25). The window takes only the pixels the editor covers whole: a
    // pixel it covered in part would show the window's own background.
    // The small allowance keeps float error from losing a whole pixel.
    const auto scaled = editor->getLocalBounds().toFloat().transformedBy (editor->getTransform());
    return { juce::jmax (1, (int) std::floor (scaled.getWidth() + 1.0e-3f)),
             juce::jmax (1, (int) std::floor (scaled.getHeight() + 1.0e-3f)) };
}

void ClapGui::followEditorSize()
{
    const auto size = coveredSize();
    editor->setTopLeftPosition (0, 0);
    holder.setSize (size.x, size.y);

    if (size.x == reportedSize.getWidth() && size.y == reportedSize.getHeight())
        return;

    const auto firstReport = reportedSize.isEmpty();
    reportedSize = { size.x, size.y };
    if (const auto* hostGui = static_cast<const clap_host_gui_t*> (host.get_extension (&host, CLAP_EXT_GUI));
        hostGui != nullptr && ! firstReport)
        hostGui->request_resize (&host, (uint32_t) size.x, (uint32_t) size.y);
}
