/*
 * Drives components with simulated mouse input and paints them into images, without a native
 * window. A host component on the desktop carries the content and creates a stub peer; pointer
 * actions become events handed to that peer, from where JUCE dispatches them like real ones. The
 * actions advance one artificial clock, and the gaps between events decide whether JUCE counts
 * clicks as single or double.
 */
#include "WidgetTestSupport.h"

#include "GuiTestSupport.h"

namespace widgettest
{
namespace
{
constexpr auto mouseType = juce::MouseInputSource::InputSourceType::mouse;
constexpr juce::int64 gapBetweenActions = 1000; // beyond JUCE's double-click timeout
constexpr juce::int64 stepWithinAction = 20;
} // namespace

/** The peer: bounds only, no native window. */
class PointerWindow::Peer : public juce::ComponentPeer
{
public:
    Peer (juce::Component& c, int flags) : juce::ComponentPeer (c, flags) {}

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    // With bounds at (100, 50), local (10, 5) becomes global (110, 55); the function below undoes
    // it.
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    // The point is relative to the peer, hence the bounds moved to a zero origin.
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return OptionalBorderSize { juce::BorderSize<int>() }; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return true; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    // Ignored, as there is no surface to paint on; images come from the functions at the end
    // instead.
    void repaint (const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

private:
    juce::Rectangle<int> bounds;
};

/** The desktop component holding the content; it makes the peer above. */
class PointerWindow::Host : public juce::Component
{
public:
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override { return new Peer (*this, styleFlags); }
};

PointerWindow::PointerWindow (juce::Component& content, juce::Rectangle<int> bounds) : host (std::make_unique<Host>())
{
    host->setBounds (bounds);
    // Placed at the host's origin, so positions passed to the pointer methods are the content's
    // own coordinates.
    content.setBounds (bounds.withZeroOrigin());
    host->addAndMakeVisible (content);
    // Makes JUCE call createNewPeer, so pointer events have a peer to go to from here on.
    host->addToDesktop (0);
    host->setVisible (true);
    // Read once; later times come from added steps, so the speed of the machine does not affect
    // click counting.
    time = juce::Time::currentTimeMillis();
}

PointerWindow::~PointerWindow()
{
    // Needs the peer, so it comes before the host leaves the desktop.
    leave();
    host->removeFromDesktop();
    // The content belongs to the caller and is only detached here, not deleted.
    host->removeAllChildren();
}

void PointerWindow::send (juce::Point<float> position, juce::ModifierKeys mods)
{
    // Without a peer the event is dropped silently.
    if (auto* peer = host->getPeer())
        peer->handleMouseEvent (mouseType, position, mods, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, time);
}

void PointerWindow::moveTo (juce::Point<float> position)
{
    time += stepWithinAction;
    send (position, {});
}

void PointerWindow::press (juce::Point<float> position)
{
    // The long gap keeps this press from counting as a second click; the event without a button
    // puts the pointer in place before the button goes down.
    time += gapBetweenActions;
    send (position, {});
    time += stepWithinAction;
    send (position, juce::ModifierKeys::leftButtonModifier);
}

void PointerWindow::dragTo (juce::Point<float> position)
{
    time += stepWithinAction;
    send (position, juce::ModifierKeys::leftButtonModifier);
}

void PointerWindow::release (juce::Point<float> position)
{
    time += stepWithinAction;
    send (position, {});
}

void PointerWindow::click (juce::Point<float> position)
{
    press (position);
    release (position);
}

void PointerWindow::doubleClick (juce::Point<float> position)
{
    click (position);
    // No long gap here: the second press comes 20 ms after the release and 40 ms after the first
    // press, so JUCE pairs the two.
    time += stepWithinAction;
    send (position, juce::ModifierKeys::leftButtonModifier);
    release (position);
}

void PointerWindow::rightClick (juce::Point<float> position)
{
    time += gapBetweenActions;
    send (position, {});
    time += stepWithinAction;
    send (position, juce::ModifierKeys::rightButtonModifier);
    release (position);
}

void PointerWindow::wheel (juce::Point<float> position, float deltaY)
{
    time += gapBetweenActions;
    send (position, {});
    wheelAfter (0, position, 0.0f, deltaY);
}

void PointerWindow::wheelAfter (juce::int64 milliseconds, juce::Point<float> position, float deltaX, float deltaY)
{
    // The caller picks the gap, so wheel events can follow each other closely, whereas wheel puts
    // 1000 ms before its own.
    time += milliseconds;
    juce::MouseWheelDetails details;
    details.deltaX = deltaX;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    if (auto* peer = host->getPeer())
        peer->handleMouseWheel (mouseType, position, time, details);
}

void PointerWindow::leave()
{
    time += stepWithinAction;
    send (juce::MouseInputSource::offscreenMousePos, {});
}

juce::Image render (juce::Component& component)
{
    // At least 1 x 1, so that a component without size still gives a valid image. The image starts
    // out transparent, so unpainted pixels keep alpha 0.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()),
                       true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

void saveEnlargedSnapshot (juce::Component& component, const juce::String& name)
{
    constexpr int scale = 6;
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth() * scale),
                       juce::jmax (1, component.getHeight() * scale), true);
    juce::Graphics g (image);
    // Opaque grey shows through wherever the component is translucent.
    g.fillAll (juce::Colour (0xff606060));
    // The component is painted anew through a sixfold transform instead of stretching finished
    // pixels: 570 x 200 is drawn at 3420 x 1200.
    g.addTransform (juce::AffineTransform::scale ((float) scale));
    component.paintEntireComponent (g, true);
    guitest::saveSnapshotIfRequested (image, name);
}
} // namespace widgettest
