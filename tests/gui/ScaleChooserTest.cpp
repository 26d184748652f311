/*
 * Tests the scale chooser: which row it selects for a stored factor, when it writes to the model,
 * how it and its menu are drawn, and how its popup menu opens and closes. Each test builds a
 * ScaleCbx, directly or inside an InfoPopup, on the fixture's model and reads the outcome from the
 * model, from rendered pixels or from the JUCE desktop. Changes and menus are delivered through
 * the message queue, so flushMessages has to run between an action and the checks that depend on
 * it. The last two tests open real windows and need a display.
 */
#include "GuiTestSupport.h"
#include "WidgetTestSupport.h"

#include "gui/panels/InfoPopup.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/ScaleCbx.h"
#include "gui/toolkit/Theme.h"
#include "gui/toolkit/UserSettings.h"
#include "tests/support/DisplayRequirement.h"

#include <memory>
#include <set>

namespace
{
struct ScaleChooser : guitest::ProcessorFixture
{
    // The processor belongs to the base fixture, so it exists before the model is built on its
    // parameters and outlives it.
    BrDataModel model { processor.parameterManager };
};

// The text label is a child that the combo box creates itself. A missing one throws, which fails
// the test, since a reference cannot stand for nothing.
juce::Label& labelOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return *label;

    throw std::runtime_error ("no label");
}

TEST_F (ScaleChooser, SelectsTheStoredScaleOrNothing)
{
    struct Case
    {
        double stored;
        int selectedId;
    };
    // Row ids run from 1 in steps of 50%, so the id is twice the factor: 1.5 gives 3 and 4.0 gives
    // 8. No row stands for 1.2, and 0 is JUCE's id for no selection.
    for (const auto& c : { Case { 1.5, 3 }, Case { 0.5, 1 }, Case { 4.0, 8 }, Case { 1.2, 0 } })
    {
        // Stored before the watcher is registered and the box is built, so the counter sees only
        // what the box itself writes.
        model.setProperty (scaleFactorId, c.stored);
        int writes = 0;
        kel::ValueTreeCallbacks watch (model);
        watch.addCallback (
            scaleFactorId, [&writes] (juce::var) { ++writes; }, false);

        ScaleCbx box (model);
        EXPECT_EQ (box.getNumItems(), 8);
        EXPECT_EQ (box.getItemText (0), "50%");
        EXPECT_EQ (box.getItemText (7), "400%");
        // Indices count from 0 and ids from 1, so the third row has id 3.
        EXPECT_EQ (box.getItemId (2), 3);
        EXPECT_EQ (box.getSelectedId(), c.selectedId) << c.stored;

        widgettest::flushMessages(); // the selection's change message
        // The unlisted 1.2 matters most here: selecting nothing must not replace the user's
        // factor.
        EXPECT_EQ (writes, 0) << c.stored << ": nothing is written back";
        EXPECT_DOUBLE_EQ ((double) model.getProperty (scaleFactorId), c.stored);
    }
}

TEST_F (ScaleChooser, ChoosingAScaleStoresItAndTheSameOneWritesNothing)
{
    model.setProperty (scaleFactorId, 1.0);
    ScaleCbx box (model);
    // Clears what the constructor posted, so that the count below belongs to the choice alone.
    widgettest::flushMessages();
    int writes = 0;
    kel::ValueTreeCallbacks watch (model);
    watch.addCallback (
        scaleFactorId, [&writes] (juce::var) { ++writes; }, false);

    // The change is announced asynchronously by default, so the write happens only in the flush
    // that follows.
    box.setSelectedId (3);
    widgettest::flushMessages();
    EXPECT_EQ (writes, 1);
    EXPECT_DOUBLE_EQ ((double) model.getProperty (scaleFactorId), 1.5);
    EXPECT_DOUBLE_EQ (UserSettings::readUserScale(), 1.5) << "kept in the settings file";

    // Sent synchronously, so a second write would already be counted on the next line without a
    // flush.
    box.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (writes, 1);
}

TEST_F (ScaleChooser, DrawsAWhiteMagnifyingGlassOnly)
{
    ScaleCbx box (model);
    box.setBounds (0, 0, 16, 16);
    widgettest::saveEnlargedSnapshot (box, "scale-chooser");
    const auto image = widgettest::render (box);

    // Circle of diameter 7.8 at (6.2, 2), drawn 3 thick; the handle from the
    // lower left corner to the circle's lower left.
    EXPECT_EQ (image.getPixelAt (10, 2).getBrightness(), 1.0f) << "top of the ring";
    EXPECT_GT (image.getPixelAt (10, 2).getAlpha(), 200);
    EXPECT_GT (image.getPixelAt (2, 13).getAlpha(), 150) << "the handle";
    EXPECT_GT (image.getPixelAt (5, 10).getAlpha(), 150) << "the handle near the circle";
    // The ring ends at 2 + 7.8 + 1.5 = 11.3, so row 14 is below it.
    EXPECT_EQ (image.getPixelAt (13, 14).getAlpha(), 0) << "right of the handle, under the circle";
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
    EXPECT_EQ (labelOf (box).getWidth(), 0) << "no room for the box's text";
}

TEST_F (ScaleChooser, MenuRowsAre25HighAtLeast150WideCurrentDarkHoveredLighter)
{
    ScaleCbx box (model);
    auto& look = box.getOwnLookAndFeel();
    EXPECT_EQ (&box.getLookAndFeel(), &look);

    // A cast to a reference throws if the look does not implement the combo box methods, and the
    // same holds for the menu methods further down.
    auto& comboLook = dynamic_cast<juce::ComboBox::LookAndFeelMethods&> (look);
    const auto options = comboLook.getOptionsForComboBoxPopupMenu (box, labelOf (box));
    EXPECT_EQ (options.getMinimumWidth(), 150);
    EXPECT_EQ (options.getStandardItemHeight(), 25);
    EXPECT_EQ (options.getTargetComponent(), &box);

    auto& menuLook = dynamic_cast<juce::PopupMenu::LookAndFeelMethods&> (look);
    struct Case
    {
        bool highlighted, ticked;
        juce::Colour fill, text;
    };
    // The current row is filled with the background colour and the hovered one with the same
    // colour at 191 of 255. The image starts transparent, so the plain row must paint the plate
    // colour itself and cannot lean on the menu's background.
    const Case cases[] = {
        { false, true, backgroundColour, foregroundColour },
        { true, false, backgroundColour.withAlpha ((juce::uint8) 0xbf), foregroundColour },
        { false, false, plateColour, darkTextColour },
    };
    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::ARGB, 150, 25, true);
        {
            // The block ends the Graphics object, so drawing is finished before the pixels are
            // read.
            juce::Graphics g (image);
            menuLook.drawPopupMenuItem (g, { 0, 0, 150, 25 }, false, true, c.highlighted, c.ticked, false, "150%", {},
                                        nullptr, nullptr);
        }
        EXPECT_EQ (image.getPixelAt (3, 3), c.fill) << c.highlighted << c.ticked;
        bool textSeen = false;
        // Scans the middle of the row, columns 60 to 89, because the exact place of the glyphs
        // depends on the font. Alpha is ignored, so only the colour has to match.
        for (int x = 60; x < 90; ++x)
            textSeen = textSeen || image.getPixelAt (x, 12).withAlpha ((juce::uint8) 0xff) == c.text;
        EXPECT_TRUE (textSeen) << c.highlighted << c.ticked;
    }

    juce::Image background (juce::Image::ARGB, 150, 200, true);
    {
        juce::Graphics g (background);
        menuLook.drawPopupMenuBackground (g, 150, 200);
    }
    EXPECT_EQ (background.getPixelAt (75, 100), plateColour);
}

/** The scale chooser's menu in a real window on the display. */
using ScaleChooserOnDisplay = ScaleChooser;

TEST_F (ScaleChooserOnDisplay, DeletingThePopupWithItsMenuOpenClosesTheMenuFirst)
{
    // The menu is a window of its own.
    QUILLANE_TEST_NEEDS_DISPLAY (widgettest::displayAvailable());

    juce::Component window;
    window.setBounds (100, 100, 570, 300);
    auto popup = std::make_unique<InfoPopup> (model);
    window.addAndMakeVisible (*popup);
    popup->setBounds (window.getLocalBounds());
    window.addToDesktop (0);
    window.setVisible (true);

    // The menu is the new desktop window holding eight rows of 25 (on
    // Windows its drop shadows are desktop windows too).
    std::set<juce::Component*> before;
    // Remembers every window already on the desktop, so that the menu can be told apart as a new
    // one.
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        before.insert (juce::Desktop::getInstance().getComponent (i));
    popup->getScaleChooser().showPopup();
    widgettest::flushMessages();

    // Becomes null when the menu is deleted, so it can still be tested after the popup is gone.
    juce::Component::SafePointer<juce::Component> menu;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
    {
        auto* candidate = juce::Desktop::getInstance().getComponent (i);
        int rows = 0;
        for (auto* item : candidate->getChildren())
            rows += item->getHeight() == 25 ? 1 : 0;
        if (before.count (candidate) == 0 && rows == 8)
            menu = candidate;
    }
    ASSERT_NE (menu, nullptr) << "no menu of eight rows";
    EXPECT_GE (menu->getWidth(), 150);

    // Destroys the chooser together with the popup while its menu is still open.
    popup.reset();
    widgettest::flushMessages();
    // Returns true only when a menu was open, so false shows that the popup's destruction had
    // already closed it.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "no menu is left open";
    EXPECT_TRUE (menu == nullptr || ! menu->isOnDesktop()) << "the menu window is gone";
    window.removeFromDesktop();
}

TEST_F (ScaleChooserOnDisplay, HoldsTheKeyboardOnlyWhileItsMenuIsOpen)
{
    // The menu is a window of its own.
    QUILLANE_TEST_NEEDS_DISPLAY (widgettest::displayAvailable());

    juce::Component window;
    window.setBounds (100, 100, 100, 100);
    ScaleCbx box (model);
    window.addAndMakeVisible (box);
    box.setBounds (10, 10, 16, 16);
    window.addToDesktop (0);
    window.setVisible (true);

    EXPECT_FALSE (box.getWantsKeyboardFocus());
    // Closed, the box neither asks for the keyboard nor takes it on a click.
    EXPECT_FALSE (box.getMouseClickGrabsKeyboardFocus());

    box.showPopup();
    widgettest::flushMessages();
    EXPECT_TRUE (box.isPopupActive());
    EXPECT_TRUE (box.getWantsKeyboardFocus()) << "the open menu hears the keys";

    // True here, because the menu is still open; the flush then lets the box learn that it has
    // closed.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    widgettest::flushMessages();
    EXPECT_FALSE (box.isPopupActive());
    EXPECT_FALSE (box.getWantsKeyboardFocus());
    EXPECT_FALSE (box.getMouseClickGrabsKeyboardFocus());
    // The argument includes children, so the box's label may not keep the keyboard either.
    EXPECT_FALSE (box.hasKeyboardFocus (true));
    window.removeFromDesktop();
}
} // namespace
