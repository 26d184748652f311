#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class BrDataModel;

/** The user-scale chooser of the information popup: a small box drawn as a
    white magnifying glass whose menu lists the eight scales ("50%" to
    "400%"), the current one marked. Choosing one writes its factor into
    "ScaleFactor". The box is its own look-and-feel, for itself and for the
    menu it opens. Only while its menu is open does the box hold the
    keyboard focus, so that the menu hears the keys (the arrows, Return,
    Escape) as in any JUCE combo box; closed, it leaves every key to the
    host.

    Destroyed with its popup, possibly while its menu is open (another band
    selected): it closes the menu and detaches itself as look-and-feel
    first, so no menu window is left drawing with a deleted look. */
class ScaleCbx : private juce::LookAndFeel_V4, public juce::ComboBox
{
public:
    explicit ScaleCbx (BrDataModel& model);
    ~ScaleCbx() override;

    void paint (juce::Graphics& g) override;
    void showPopup() override;

    /** The look the box and its menu draw with (the box itself). */
    juce::LookAndFeel& getOwnLookAndFeel() noexcept { return *this; }

private:
    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& textLabel) override;

    void onScaleSelected (BrDataModel& model);
    /** Hands the keyboard focus back and takes it no more. */
    void leaveKeysToHost();

    JUCE_DECLARE_NON_COPYABLE (ScaleCbx)
};
