#pragma once

#include "clap/HostEventLoop.h"
#include "clap/RepaintFallback.h"
#if JUCE_LINUX
 #include "clap/X11HostKeyboard.h"
#endif
#include "clap/abi/clap.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The "clap.gui" side of the plug-in: the processor's editor embedded in a
    window of the host's, scaled by the host's scale (the editor multiplies in
    the user's own scale). The editor lives inside a plain holder component
    that is the child of the host's window and follows the editor's scaled
    size; when that size changes the host is asked to resize. Everything here,
    its data included, belongs to the main thread (JUCE's message thread),
    as every method of "clap.gui" is [main-thread]. */
class ClapGui : private juce::ComponentListener
{
public:
    /** [main-thread], with the plug-in. */
    ClapGui (juce::AudioProcessor& processor, const clap_host_t& host);
    ~ClapGui() override;

    /** [thread-safe] */
    static const char* nativeApi();

    /** The "clap.gui" methods: [main-thread]. */
    bool isApiSupported (const char* api, bool isFloating) const;
    bool create (const char* api, bool isFloating);
    void destroy();
    bool setScale (double scale);
    bool getSize (uint32_t* width, uint32_t* height) const;
    bool adjustSize (uint32_t* width, uint32_t* height) const;
    bool setSize (uint32_t width, uint32_t height) const;
    bool setParent (const clap_window_t* window);
    bool show();
    bool hide();

    /** The host's timers and file descriptors, which it runs on its main
        thread for the editor: [main-thread]. */
    bool onTimer (clap_id timerId);
    bool onFd (int fd);

private:
    /** [main-thread], when the editor's size changes. */
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    /** The editor's size on screen in whole pixels, which the window takes. */
    juce::Point<int> coveredSize() const;
    void followEditorSize();

    juce::AudioProcessor& processor;
    const clap_host_t& host;
    juce::Component holder;
#if JUCE_LINUX
    X11HostKeyboard keyboard { holder }; // the keys the holder's window would take go to the host
    HostEventLoop eventLoop { host, &keyboard };
#else
    HostEventLoop eventLoop { host };
#endif
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<RepaintFallback> repaintFallback;
    void* parentWindow = nullptr; // the host window the holder is embedded in
    juce::Rectangle<int> reportedSize;
};
