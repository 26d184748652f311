#include "clap/ClapGui.h"

#include <cmath>
#include <cstring>

ClapGui::ClapGui (juce::AudioProcessor& processor_, const clap_host_t& host_)
    : processor (processor_), host (host_), eventLoop (host_)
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
    editor.reset();
    reportedSize = {}; // the next editor's first size is the host's to ask for
}

bool ClapGui::setScale (double scale)
{
    if (editor == nullptr || ! std::isfinite (scale) || scale <= 0.0)
        return false;

    editor->setScaleFactor ((float) scale);
    followEditorSize();
    return true;
}

bool ClapGui::getSize (uint32_t* width, uint32_t* height) const
{
    if (editor == nullptr || width == nullptr || height == nullptr)
        return false;

    *width = (uint32_t) editor->getBoundsInParent().getWidth();
    *height = (uint32_t) editor->getBoundsInParent().getHeight();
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

    holder.addToDesktop (0, nativeParent);
#if JUCE_WINDOWS
    repaintFallback = std::make_unique<RepaintFallback> (holder);
#endif
    return holder.isOnDesktop();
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

void ClapGui::followEditorSize()
{
    // The editor's bounds in the holder include its scale transform.
    const auto scaled = editor->getBoundsInParent();
    editor->setTopLeftPosition (0, 0);
    holder.setSize (scaled.getWidth(), scaled.getHeight());

    if (scaled.getWidth() == reportedSize.getWidth() && scaled.getHeight() == reportedSize.getHeight())
        return;

    const auto firstReport = reportedSize.isEmpty();
    reportedSize = scaled.withZeroOrigin();
    if (const auto* hostGui = static_cast<const clap_host_gui_t*> (host.get_extension (&host, CLAP_EXT_GUI));
        hostGui != nullptr && ! firstReport)
        hostGui->request_resize (&host, (uint32_t) scaled.getWidth(), (uint32_t) scaled.getHeight());
}
