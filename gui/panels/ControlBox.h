#pragma once

#include "core/ParameterIds.h"
#include "gui/toolkit/Component.h"
#include "gui/toolkit/KnobSliders.h"
#include "gui/toolkit/Theme.h"
#include "gui/toolkit/ToggleButtons.h"
#include "gui/toolkit/ValueFormatters.h"

class BrDataModel;

/** A titled section box of the band page: a rounded dark box whose 30-unit
    header strip holds the section's enable toggle, its mix knob and its
    title, above the section's own panel T. enableId and mixId pick the
    section's parameters from the band's row of identifiers; the help text
    ids of the toggle and the knob come from T.

    The toggle works while the band and the plug-in are on; the mix knob
    also needs the section itself on. */
template <typename T, juce::Identifier BandParamIds::*enableId, juce::Identifier BandParamIds::*mixId>
class ControlBox : public Component
{
public:
    ControlBox (BrDataModel& model, int band, const juce::String& title)
        : Component (model),
          mixKnob (model, getBandParamIds (band).*mixId),
          enableToggle (model, getBandParamIds (band).*enableId),
          section (model, band)
    {
        titleLabel.setText (title, juce::dontSendNotification);
        titleLabel.setJustificationType (juce::Justification::centredRight);

        addAndMakeVisible (mixKnob);
        addAndMakeVisible (enableToggle);
        addAndMakeVisible (titleLabel);
        addAndMakeVisible (section);

        enableToggle.setHelpTextId (T::enableHelpTextId);
        mixKnob.setHelpTextId (T::mixHelpTextId);
        mixKnob.setValueToTextFunction (formatPercentTwoDecimals);

        const auto& ids = getBandParamIds (band);
        addCallback (
            ids.enable, [this] (juce::var value) { setFlag (bandEnabled, value); }, true);
        addCallback (
            globalEnableId, [this] (juce::var value) { setFlag (globalEnabled, value); }, true);
        addCallback (
            ids.*enableId, [this] (juce::var value) { setFlag (sectionEnabled, value); }, true);
    }

    ~ControlBox() override = default;

    SmallSlider& getMixKnob() noexcept { return mixKnob; }
    ToggleButton& getEnableToggle() noexcept { return enableToggle; }
    T& getSection() noexcept { return section; }
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }

    void paint (juce::Graphics& g) override
    {
        const float w = (float) getWidth(), h = (float) getHeight();
        const juce::Rectangle<float> box (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f));

        g.setColour (boxColour);
        g.fillRoundedRectangle (box, 5.0f);

        // The header strip keeps the box's rounded top corners and ends in
        // a straight edge 30 units down.
        g.setColour (boxHeaderColour);
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (0, 0, getWidth(), juce::jmin (getHeight(), headerHeight));
        g.fillRoundedRectangle (box, 5.0f);
    }

    void resized() override
    {
        const int w = getWidth(), h = getHeight();
        const int header = juce::jmin (h, headerHeight);
        const int toggleWidth = juce::jmin (w, 30);
        const int knobWidth = juce::jmin (w - toggleWidth, 30);
        const int rest = w - toggleWidth - knobWidth;

        enableToggle.setBounds (0, 0, toggleWidth, header);
        mixKnob.setBounds (toggleWidth, 0, knobWidth, header);
        titleLabel.setBounds (toggleWidth + knobWidth, 0, rest - juce::jmin (5, rest), header);
        section.setBounds (5, header + 5, juce::jmax (w - 10, 0), juce::jmax (h - header - 10, 0));
    }

private:
    static constexpr int headerHeight = 30;

    void setFlag (bool& flag, const juce::var& value)
    {
        flag = (bool) value;
        enableToggle.setEnabled (bandEnabled && globalEnabled);
        mixKnob.setEnabled (bandEnabled && globalEnabled && sectionEnabled);
    }

    SmallSlider mixKnob;
    ToggleButton enableToggle;
    T section;
    juce::Label titleLabel;
    bool bandEnabled = true;
    bool globalEnabled = true;
    bool sectionEnabled = true;

    JUCE_DECLARE_NON_COPYABLE (ControlBox)
};
