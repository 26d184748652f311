/*
 * Puts the strip of one band, with its labels, meters, buttons and mix bar, on a real processor
 * and data model and checks what it shows and what it writes back. Input arrives two ways: a test
 * writes a model property directly, or it sets a processor parameter, which reaches the model only
 * through pollParameters. Clicks travel the other way, from a pointer window through a button into
 * the parameter, while a recording listener notes the events a host would get. Expected positions
 * and colours are fixed numbers for strips of a given size.
 */
#include "GuiTestSupport.h"
#include "PageTestSupport.h"
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "gui/panels/HelpTexts.h"
#include "gui/panels/SmallVisualizerComponent.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

#include <limits>

namespace
{
using widgettest::HostEvent;

// The base fixture is built first and destroyed last, so the processor is there for the model's
// whole life. Strips are locals of each test and are gone before the model they refer to.
struct BandStrip : guitest::ProcessorFixture
{
    // Setting the parameter alone leaves the model's copy at the old value until the next poll.
    // Doing both here means that a strip which already exists has reacted by the time this
    // returns.
    void setFromHost (const juce::Identifier& id, float plain)
    {
        setPlain (id, plain);
        model.pollParameters();
    }

    juce::String tooltip() const { return model.getProperty (tooltipId).toString(); }

    BrDataModel model { processor.parameterManager };
};

TEST_F (BandStrip, ShowsTheHelpEntryOfEveryIdWordForWord)
{
    struct Entry
    {
        int id;
        const char* title;
        const char* text;
    };
    // Ids 2 to 26 have a text. The neighbours on both sides and the two int limits must give empty
    // strings, so a lookup may not use the id as an index without a range check.
    const Entry table[] = {
        { -1, "", "" },
        { 0, "", "" },
        { 1, "", "" },
        { 2, "Quillane", "Control the spread" },
        { 3, "Global Mix", "Entire plugin mix amount" },
        { 4, "Global Enable", "Bypass the entire plugin" },
        { 5, "Band Count", "Set the number of processing bands" },
        { 6, "Band Mix", "Current band mix amount" },
        { 7, "Band Enable", "Bypass the current band" },
        { 8, "Band Mute", "Mute the current band" },
        { 9, "Band Solo", "Solo the current band" },
        { 10, "Low Frequency", "Lower bound frequency for the current band" },
        { 11, "High Frequency", "Upper bound frequency for the current band" },
        { 12, "Mid/Side Enable", "Stereo widening On/Off switch" },
        { 13, "Mid/Side Mix", "Stereo widening mix amount" },
        { 14, "Panning", "Stereo panning for the current band" },
        { 15, "Balance", "Mid/Side balance for the current band" },
        { 16, "Haas", "Amount of delay to right channel in milliseconds" },
        { 17, "Chorus Enable", "Chorus On/Off switch" },
        { 18, "Chorus Mix", "Chorus mix amount" },
        { 19, "Chorus Pre-Delay", "Pre delay of chorus in milliseconds" },
        { 20, "Chorus Frequency", "Rate of chorus modulation in Hz" },
        { 21, "Chorus Feedback", "Percentage of signal fedback into chorus" },
        { 22, "Chorus Depth", "Depth of chorus modulation" },
        { 23, "Velmora", "Writhe." },
        { 24, "Ostrine", "Find ascension." },
        { 25, "Arbeth", "Catch your breath." },
        { 26, "Lunthe", "Sleep." },
        { 27, "", "" },
        { std::numeric_limits<int>::min(), "", "" },
        { std::numeric_limits<int>::max(), "", "" },
    };

    SmallVisualizerComponent strip (model, 0);
    // One strip goes through all rows, so each row must also replace what the previous one left:
    // id 27 has to clear the title and text of id 26.
    for (const auto& entry : table)
    {
        model.setProperty (helpTextPropertyId, entry.id);
        EXPECT_EQ (strip.getHelpTitleLabel().getText(), entry.title) << entry.id;
        EXPECT_EQ (strip.getHelpTextLabel().getText(), entry.text) << entry.id;
        // The lookup is also checked without the labels. STREQ compares the characters; EXPECT_EQ
        // on two char pointers would compare their addresses.
        EXPECT_STREQ (helpTextTable (entry.id).title, entry.title);
    }

    // A help id that is no integer (written by mistake) shows nothing.
    model.setProperty (helpTextPropertyId, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (strip.getHelpTitleLabel().getText(), "");
}

TEST_F (BandStrip, ShowsTheLastTooltipWithoutItsOwnBandsPrefix)
{
    struct Case
    {
        const char* written;
        const char* shown;
    };
    // The strip below belongs to band 2, so only the exact text "band_2_" is dropped, and each
    // time it occurs: "band_2_band_2_x" ends as "x". Another band's number, other letter case and
    // the longer number 22 leave the text whole.
    const Case cases[] = {
        { "band_2_mute: true", "mute: true" },
        { "selected_band: 2", "selected_band: 2" },
        { "high_cut: 440.00 hz", "high_cut: 440.00 hz" },
        { "band_1_mute: true", "band_1_mute: true" },
        { "band_2_band_2_x", "x" },
        { "BAND_2_mute: true", "BAND_2_mute: true" },
        { "band_22_mix: 0.50", "band_22_mix: 0.50" }, // no band 22; "band_2_" is not inside
        { "", "" },
    };

    // Written before the strip exists, so the constructor has to read the tooltip already in the
    // model and cannot wait for a change.
    model.setProperty (tooltipId, "band_2_mix: 0.50");
    SmallVisualizerComponent strip (model, 2);
    EXPECT_EQ (strip.getTooltipLabel().getText(), "mix: 0.50") << "shown at once";
    for (const auto& c : cases)
    {
        // Each row differs from the one before, which matters because writing an equal value again
        // runs no callback. The last row must empty a label that still shows text.
        model.setProperty (tooltipId, c.written);
        EXPECT_EQ (strip.getTooltipLabel().getText(), c.shown) << c.written;
    }
}

TEST_F (BandStrip, LaysOutMetersButtonsBarAndLabels)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> in, out, enable, solo, mute, mix, title, text, tip;
    };
    // In the first row, 5 off each side of 244 x 120 leaves 234 x 110. A meter of 10 at each end
    // leaves 214 for the middle, starting at x 15. Three buttons of 20, each after a gap of 5, end
    // at 90, and after one more gap the mix bar runs from 95 to 229, which is 134. The tooltip
    // takes the lowest 20 rows, 95 to 115.
    const Case cases[] = {
        { 244,
          120,
          { 5, 5, 10, 110 },
          { 229, 5, 10, 110 },
          { 20, 5, 20, 20 },
          { 45, 5, 20, 20 },
          { 70, 5, 20, 20 },
          { 95, 5, 134, 20 },
          { 15, 30, 214, 20 },
          { 15, 50, 214, 20 },
          { 15, 95, 214, 20 } },
        // An inner width under 20: the left meter first, the right one what
        // is left, nothing for the middle.
        { 25,
          60,
          { 5, 5, 10, 50 },
          { 15, 5, 5, 50 },
          { 15, 5, 0, 20 },
          { 15, 5, 0, 20 },
          { 15, 5, 0, 20 },
          { 15, 5, 0, 20 },
          { 15, 30, 0, 20 },
          { 15, 50, 0, 5 },
          { 15, 55, 0, 0 } },
        { 8,
          8,
          { 5, 5, 0, 0 },
          { 5, 5, 0, 0 },
          { 5, 5, 0, 0 },
          { 5, 5, 0, 0 },
          { 5, 5, 0, 0 },
          { 5, 5, 0, 0 },
          { 5, 5, 0, 0 },
          { 5, 5, 0, 0 },
          { 5, 5, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        SmallVisualizerComponent strip (model, 0);
        strip.setBounds (0, 0, c.w, c.h);
        // The mask covers the whole strip, without the inset of 5 that the other children keep.
        EXPECT_EQ (strip.getMask().getBounds(), juce::Rectangle<int> (0, 0, c.w, c.h));
        EXPECT_EQ (strip.getInMeter().getBounds(), c.in);
        EXPECT_EQ (strip.getOutMeter().getBounds(), c.out);
        EXPECT_EQ (strip.getEnableButton().getBounds(), c.enable);
        EXPECT_EQ (strip.getSoloButton().getBounds(), c.solo);
        EXPECT_EQ (strip.getMuteButton().getBounds(), c.mute);
        EXPECT_EQ (strip.getBandMixSlider().getBounds(), c.mix);
        EXPECT_EQ (strip.getHelpTitleLabel().getBounds(), c.title);
        EXPECT_EQ (strip.getHelpTextLabel().getBounds(), c.text);
        // The tooltip gets its height after the title and the help text. At 25 x 60 the inner area
        // ends at y 55: the title takes 30 to 50, the text the last 5 rows, and nothing is left
        // for the tooltip. At 8 x 8 the inset is larger than the strip, and sizes must stop at 0
        // and not turn negative.
        EXPECT_EQ (strip.getTooltipLabel().getBounds(), c.tip);
    }
}

// A click must reach the host as one complete gesture, with the new value between its begin and
// its end. Both buttons go through the same steps, and their help ids 7 and 8 are the "Band
// Enable" and "Band Mute" entries of the help table.
TEST_F (BandStrip, EnableAndMuteFlipTheirParameterInsideOneHostGesture)
{
    SmallVisualizerComponent strip (model, 1);
    widgettest::PointerWindow window (strip, { 0, 0, 244, 120 });

    struct Case
    {
        VisualizerButton* button;
        const char* id;
        int helpTextId;
    };
    for (const auto& c :
         { Case { &strip.getEnableButton(), "band_1_enable", 7 }, Case { &strip.getMuteButton(), "band_1_mute", 8 } })
    {
        SCOPED_TRACE (c.id);
        auto& p = parameter (c.id);
        EXPECT_EQ (c.button->getParameter(), &p);
        EXPECT_EQ (c.button->getHelpTextId(), c.helpTextId);
        // Read from the parameter and not assumed, so the test holds whichever state the button
        // starts in; the flipped value is then 1 - before.
        const float before = p.getValue();
        widgettest::RecordingListener host (p);
        const auto centre = pagetest::centreIn (strip, *c.button);

        window.moveTo (centre);
        EXPECT_EQ ((int) model.getProperty (helpTextPropertyId), c.helpTextId);
        window.click (centre);
        EXPECT_FLOAT_EQ (p.getValue(), 1.0f - before);
        // ASSERT and not EXPECT, because the lines below index three events and would read past
        // the end of a shorter list.
        ASSERT_EQ (host.events.size(), 3u) << "begin, the new value, end";
        EXPECT_EQ (host.events[0].kind, HostEvent::Kind::begin);
        EXPECT_EQ (host.events[1].kind, HostEvent::Kind::value);
        EXPECT_FLOAT_EQ (host.events[1].value, 1.0f - before);
        EXPECT_EQ (host.events[2].kind, HostEvent::Kind::end);
        // The model keeps the full parameter id in the tooltip, for example "band_1_mute: true".
        // Dropping the band's own prefix happens only when the strip displays it.
        EXPECT_EQ (tooltip(), juce::String (c.id) + (before == 0.0f ? ": true" : ": false"));

        // A second click at the same place restores the old value and brings the total to two
        // gestures, so nothing may stay open after the first.
        window.click (centre);
        EXPECT_FLOAT_EQ (p.getValue(), before);
        EXPECT_EQ (host.count (HostEvent::Kind::begin), 2);
        EXPECT_TRUE (host.valuesInsideClosedGestures());
        // The pointer leaves so that moving to the next button is a fresh entry, and the poll
        // brings the model's copy level with the parameter before that button is tried.
        window.leave();
        model.pollParameters();
    }
}

// The solo parameter holds one band index for the whole plugin, with -1 for none, so this button
// writes its own index or -1 and does not flip a bool.
TEST_F (BandStrip, SoloMovesToThisBandOrClearsWithoutAGesture)
{
    SmallVisualizerComponent strip (model, 3);
    widgettest::PointerWindow window (strip, { 0, 0, 244, 120 });
    auto& solo = parameter (globalBandSoloId);
    widgettest::RecordingListener host (solo);
    const auto centre = pagetest::centreIn (strip, strip.getSoloButton());

    struct Case
    {
        float before, after;
        const char* tooltip;
    };
    // The strip is band 3. From -1 it takes the solo, from 3 it clears it, and from 1 it takes it
    // over in a single click, without a stop at -1.
    for (const auto& c : { Case { -1, 3, "solo: true" }, Case { 3, -1, "solo: false" }, Case { 1, 3, "solo: true" } })
    {
        setFromHost (globalBandSoloId, c.before);
        window.click (centre);
        EXPECT_FLOAT_EQ (solo.getPlainValue(), c.after) << c.before;
        EXPECT_EQ (tooltip(), c.tooltip) << c.before;
    }
    window.moveTo (centre);
    EXPECT_EQ ((int) model.getProperty (helpTextPropertyId), 9);
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 0) << "the solo band is no host parameter";
}

TEST_F (BandStrip, TheBandOffDisablesTheMixBarAndMuteOnly)
{
    // Switched off before the strip is built, so the disabled state has to come from the
    // constructor and not from a later change.
    setFromHost (getBandParamIds (0).enable, 0.0f);
    SmallVisualizerComponent strip (model, 0);
    strip.setBounds (0, 0, 244, 120);
    EXPECT_FALSE (strip.getBandMixSlider().isEnabled());
    EXPECT_FALSE (strip.getMuteButton().isEnabled());
    // The enable button must stay usable, or a band that is off could not be switched on again
    // from its strip.
    EXPECT_TRUE (strip.getEnableButton().isEnabled());
    EXPECT_TRUE (strip.getSoloButton().isEnabled());

    // The mute outline in grey, the enable outline in white.
    const auto image = widgettest::render (strip);
    // The mute button lies at x 70 and the enable button at x 20, both from y 5 to 25, so these
    // pixels are the middle of each left edge.
    EXPECT_EQ (image.getPixelAt (70, 15), disabledColour);
    EXPECT_EQ (image.getPixelAt (20, 15), foregroundColour);

    // The enable button still works.
    widgettest::PointerWindow window (strip, { 0, 0, 244, 120 });
    window.click (pagetest::centreIn (strip, strip.getEnableButton()));
    EXPECT_FLOAT_EQ (parameter (getBandParamIds (0).enable).getValue(), 1.0f);
    // The click has written the parameter; the poll carries the new value into the model before
    // the mute button is looked at again.
    model.pollParameters();
    EXPECT_TRUE (strip.getMuteButton().isEnabled());
}

TEST_F (BandStrip, ButtonsShowTheirStateFromTheHostWithinATick)
{
    SmallVisualizerComponent strip (model, 0);
    juce::Component parent;
    parent.setBounds (0, 0, 244, 120);
    parent.addAndMakeVisible (strip);
    strip.setBounds (parent.getLocalBounds());
    // Inside the fill (inset by 4) and below the letter.
    const auto muteFill = [&strip] { return widgettest::render (strip).getPixelAt (75, 20); };
    // The mute button starts at (70, 5) and is 20 wide, so its fill covers x 74 to 85 and y 9 to
    // 20. The pixel (75, 20) lies just inside that corner.
    EXPECT_NE (muteFill(), foregroundColour) << "mute off: only the outline";

    setFromHost (getBandParamIds (0).mute, 1.0f);
    EXPECT_EQ (muteFill(), foregroundColour) << "mute on: filled";

    // 0 is a real solo value here, the index of this strip's own band; no solo would be -1.
    setFromHost (globalBandSoloId, 0.0f);
    EXPECT_EQ (widgettest::render (strip).getPixelAt (50, 20), foregroundColour) << "soloed: filled";
    widgettest::saveEnlargedSnapshot (strip, "band-strip");
}

TEST_F (BandStrip, MetersFillFromTheBottomAndShowNoNumberAsSilence)
{
    struct Case
    {
        double level;
        int filledRows; // of the meter's 100 rows, less the 2-pixel insets
    };
    // Rows 2 to 97 can fill, hence 96 for a full meter. At 0.5 the fill starts at row 52, so 46
    // rows are lit and not half of 96. Levels outside 0 to 1 count as the nearer end, infinities
    // included, and NaN counts as silence.
    const Case cases[] = {
        { 0.0, 0 },
        { 0.5, 46 }, // rows 52 .. 97
        { 1.0, 96 },
        { 7.0, 96 },
        { -0.5, 0 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { std::numeric_limits<double>::infinity(), 96 },
        { -std::numeric_limits<double>::infinity(), 0 },
    };
    for (const auto& c : cases)
    {
        // The level is in the model before the meter is built, so a new meter must show it without
        // waiting for a change.
        model.setProperty (inVuLevelId, c.level);
        VuMeterComponent meter (model, inVuLevelId);
        meter.setBounds (0, 0, 10, 100);
        const auto image = widgettest::render (meter);
        int rows = 0;
        for (int y = 0; y < 100; ++y)
            rows += image.getPixelAt (5, y) == foregroundColour ? 1 : 0;
        EXPECT_EQ (rows, c.filledRows) << c.level;
        // Column 0 lies within the inset and must stay dark even when the meter is full.
        EXPECT_EQ (image.getPixelAt (0, 50), juce::Colour (0xff202020)) << "dark edge";
    }
}
} // namespace
