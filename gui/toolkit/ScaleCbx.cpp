#include "gui/toolkit/ScaleCbx.h"

#include "core/ApproximatelyEqual.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/KeyboardFocus.h"
#include "gui/toolkit/Theme.h"

ScaleCbx::ScaleCbx (BrDataModel& model)
{
    setLookAndFeel (this);

    // Closed, a focused combo box would step the scale on the arrows and
    // open its menu on Return.
    keepKeysWithHost (*this);

    for (const auto& option : scaleFactorOptions)
        if (option.id != 0 && option.label.isNotEmpty())
            addItem (option.label, option.id);

    const auto stored = (float) (double) model.getProperty (scaleFactorId);
    for (const auto& option : scaleFactorOptions)
    {
        if (kel::approximatelyEqual (option.scale, stored))
        {
            setSelectedId (option.id);
            break;
        }
    }

    onChange = [this, &model] { onScaleSelected (model); };
}

ScaleCbx::~ScaleCbx()
{
    hidePopup();
    setLookAndFeel (nullptr);
}

void ScaleCbx::showPopup()
{
    // While the menu is open the box holds the keyboard focus, so that the
    // keys reach the menu (a modal window, it takes every key the editor
    // gets). When the menu closes, the handlers attached to it run newest
    // first: this one gives the focus away before the menu's own would give
    // it back to the box.
    setWantsKeyboardFocus (true);
    grabKeyboardFocus();

    const auto* before = getCurrentlyModalComponent();
    juce::ComboBox::showPopup();
    auto* menu = getCurrentlyModalComponent();
    if (menu == nullptr || menu == before)
    {
        leaveKeysToHost();
        return;
    }

    juce::ModalComponentManager::getInstance()->attachCallback (
        menu, juce::ModalCallbackFunction::create ([box = juce::Component::SafePointer<ScaleCbx> (this)] (int) {
            if (box != nullptr)
                box->leaveKeysToHost();
        }));
}

void ScaleCbx::leaveKeysToHost()
{
    giveAwayKeyboardFocus();
    keepKeysWithHost (*this);
}

void ScaleCbx::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour (juce::Colours::white);

    const float iw = juce::jmax (w - 4.0f, 0.0f), ih = juce::jmax (h - 4.0f, 0.0f);
    const float d = 0.65f * iw;
    const float cw = juce::jmin (iw, d), ch = juce::jmin (ih, d);

    const float x0 = iw + 2.0f - cw;
    g.drawEllipse (x0, 2.0f, cw, ch, 3.0f);

    // The handle runs from the lower left corner to the circle's lower left.
    const float r = d / 2.0f;
    const float cx = x0 + cw / 2.0f, cy = 2.0f + ch / 2.0f;
    constexpr float diagonal = 0.70710677f;
    g.drawLine (0.0f, h, cx - r * diagonal, cy + r * diagonal, 3.0f);
}

void ScaleCbx::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (plateColour);
}

void ScaleCbx::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool, bool isHighlighted,
                                  bool isTicked, bool, const juce::String& text, const juce::String&,
                                  const juce::Drawable*, const juce::Colour*)
{
    const auto fill = isTicked        ? backgroundColour
                      : isHighlighted ? backgroundColour.withAlpha ((juce::uint8) 0xbf)
                                      : plateColour;
    g.setColour (fill);
    g.fillRect (area);

    g.setColour (isTicked || isHighlighted ? foregroundColour : darkTextColour);
    g.drawText (text, area.toFloat(), juce::Justification::centred, true);
}

juce::PopupMenu::Options ScaleCbx::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& textLabel)
{
    return juce::LookAndFeel_V2::getOptionsForComboBoxPopupMenu (box, textLabel)
        .withMinimumWidth (150)
        .withStandardItemHeight (25);
}

void ScaleCbx::onScaleSelected (BrDataModel& model)
{
    const int id = getSelectedId();
    for (const auto& option : scaleFactorOptions)
    {
        if (option.id == id)
        {
            model.setProperty (scaleFactorId, (double) option.scale);
            return;
        }
    }
}
