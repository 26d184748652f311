/*
 * Checks the row of overlapping band tabs: where each one lies for given crossovers, which one
 * takes the pointer, their stacking order and how they are painted. Layout depends on the band
 * count, on the GUI's own copies of the crossovers and on the parameters mirrored in the model. A
 * new count shows only after refresh, while a changed crossover mirror lays the tabs out at once.
 * Hovering and clicking write band indices into the model, and these in turn decide stacking and
 * outlines. The numbers belong to a row of 570 x 100.
 */
#include "GuiTestSupport.h"
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "gui/panels/BandVisualizer.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

#include <limits>
#include <vector>

namespace
{
struct BandTabs : guitest::ProcessorFixture
{
    // Updates the model's count but does not lay out the tabs; a test that looks at positions has
    // to call refresh afterwards.
    void setCount (int count)
    {
        setPlain (globalBandCountId, (float) count);
        model.pollParameters();
    }

    /** The editor keeper's crossover copies, as it writes them. */
    void setCrossovers (const std::vector<double>& hertz)
    {
        // Writes only as many bands as the list has and leaves the copies of higher bands as they
        // were. For n bands n - 1 values are enough, as the last tab runs to the right end.
        for (size_t band = 0; band < hertz.size(); ++band)
            model.setProperty (getGuiHighFrequencyId ((int) band), hertz[band]);
    }

    // Includes the tabs beyond the current count, so a comparison also shows that those are
    // parked.
    std::vector<juce::Rectangle<int>> bounds()
    {
        std::vector<juce::Rectangle<int>> result;
        for (int band = 0; band < numBands; ++band)
            result.push_back (tabs.getTab (band).getBounds());
        return result;
    }

    int hovered() const { return (int) model.getProperty (globalHoveredBandId); }
    int selected() const { return (int) model.getProperty (globalSelectedBandId); }

    // Must stay above the tabs: members are built in this order and destroyed in reverse, so the
    // tabs have a live model from their construction to their end.
    BrDataModel model { processor.parameterManager };
    BandVisualizer tabs { model };
};

using Bounds = std::vector<juce::Rectangle<int>>;
// The place of a tab beyond the count: 40 wide and centred on the right edge of a row 570 wide, so
// half of it lies outside.
const juce::Rectangle<int> parked (550, 0, 40, 100);

TEST_F (BandTabs, ReachFromCrossoverToCrossoverOnTheFrequencyAxis)
{
    struct Case
    {
        const char* what;
        int count;
        std::vector<double> crossovers;
        Bounds expected;
    };
    // A tab reaches 10 past its crossovers and past both ends of the row, rounded outwards to
    // whole pixels. With 200 Hz at x 156.8, tab 0 ends at 167 and tab 1 starts at 146. In the last
    // case tab 3 is the narrow one; its 40 units touch 41 whole pixels.
    const Case cases[] {
        { "one band", 1, {}, { { -10, 0, 590, 100 }, parked, parked, parked, parked } },
        { "three bands at 200 Hz and 2 kHz",
          3,
          { 200.0, 2000.0 },
          { { -10, 0, 177, 100 }, { 146, 0, 199, 100 }, { 324, 0, 256, 100 }, parked, parked } },
        { "five bands, a narrow one widened to 40",
          5,
          { 120.0, 220.0, 320.0, 420.0 },
          { { -10, 0, 144, 100 },
            { 113, 0, 61, 100 },
            { 153, 0, 47, 100 },
            { 178, 0, 41, 100 },
            { 198, 0, 382, 100 } } },
    };

    tabs.setSize (570, 100);
    for (const auto& c : cases)
    {
        setCount (c.count);
        setCrossovers (c.crossovers);
        tabs.refresh();
        EXPECT_EQ (bounds(), c.expected) << c.what;
    }
}

TEST_F (BandTabs, CrossoverChangesLayOutAtOnceCountChangesAtTheNextRefresh)
{
    setCount (2);
    tabs.setSize (570, 100);
    setCrossovers ({ 200.0 });
    tabs.refresh();
    const auto twoBands = bounds();
    EXPECT_EQ (twoBands[1], juce::Rectangle<int> (146, 0, 434, 100));

    // The keeper's copy alone moves nothing; the parameter's mirror changing
    // lays the tabs out with it.
    setCrossovers ({ 2000.0 });
    EXPECT_EQ (bounds(), twoBands);
    // The order matters: the mirror's change starts the layout, which reads the copy written
    // above. 2 kHz lies at x 334.9, so tab 0 now runs from -10 to 345, a width of 355.
    model.setProperty (getBandParamIds (0).highFrequency, 2000.0);
    EXPECT_EQ (tabs.getTab (0).getBounds(), juce::Rectangle<int> (-10, 0, 355, 100));

    setCrossovers ({ 2000.0, 6000.0 });
    setCount (3);
    EXPECT_EQ (tabs.getTab (2).getBounds(), parked) << "not before the refresh";
    tabs.refresh();
    EXPECT_EQ (tabs.getTab (2).getBounds(), juce::Rectangle<int> (429, 0, 151, 100)) << "tab 2 appears at the right";
    const auto threeBands = bounds();
    tabs.refresh();
    EXPECT_EQ (bounds(), threeBands) << "a refresh without a change does nothing";
}

TEST_F (BandTabs, PointerHoversAndSelectsOnlyBetweenTheMargins)
{
    setCount (3);
    setCrossovers ({ 200.0, 2000.0 });
    widgettest::PointerWindow window (tabs, { 0, 0, 570, 100 });
    tabs.refresh();

    struct Case
    {
        float x;
        int band;
    };
    // The crossovers lie at x 156.8 and 334.9.
    const Case cases[] { { 2, 0 }, { 151, 0 }, { 162, 1 }, { 330, 1 }, { 340, 2 }, { 565, 2 } };
    for (const auto& c : cases)
    {
        // Leaving first makes every move a fresh entry, so no hover carries over from the previous
        // case.
        window.leave();
        window.moveTo ({ c.x, 50 });
        EXPECT_EQ (hovered(), c.band) << c.x;
        window.click ({ c.x, 50 });
        EXPECT_EQ (selected(), c.band) << c.x;
    }

    // x 100 lies on tab 0, which a left click would select. The last case left band 2 selected, so
    // a 2 here shows that the right click had no effect.
    window.rightClick ({ 100, 50 });
    EXPECT_EQ (selected(), 2) << "a right click selects nothing";
    window.leave();
    EXPECT_EQ (hovered(), -1);

    // A band at or beyond the count takes no pointer, even where it lies.
    for (const int band : { 3, 4 })
        EXPECT_FALSE (tabs.getTab (band).hitTest (20, 50));
    // Tab 1 is 199 wide in this layout. Its left margin covers local x 0 to 9, and the right one
    // begins at 199 - 10 = 189.
    EXPECT_FALSE (tabs.getTab (1).hitTest (9, 50));
    EXPECT_TRUE (tabs.getTab (1).hitTest (10, 50));
    EXPECT_FALSE (tabs.getTab (1).hitTest (189, 50));
}

TEST_F (BandTabs, TheHoveredTabLiesOverTheSelectedOneAndTheRest)
{
    setCount (5);
    // JUCE paints children in index order, so the tab with the highest index lies over the others.
    const auto top = [this] {
        for (int band = 0; band < numBands; ++band)
            if (tabs.getIndexOfChildComponent (&tabs.getTab (band)) == numBands - 1)
                return band;
        return -1;
    };
    const auto below = [this] (int upper, int lower) {
        return tabs.getIndexOfChildComponent (&tabs.getTab (lower))
               < tabs.getIndexOfChildComponent (&tabs.getTab (upper));
    };

    // No hover has been written yet; the change of selection alone has to bring tab 3 to the
    // front.
    model.setProperty (globalSelectedBandId, 3);
    EXPECT_EQ (top(), 3);
    model.setProperty (globalHoveredBandId, 1);
    EXPECT_EQ (top(), 1);
    EXPECT_TRUE (below (1, 3)) << "the selected tab right under the hovered one";
    model.setProperty (globalHoveredBandId, -1);
    EXPECT_EQ (top(), 3);

    // Indices from the data model that no tab has are ignored (the model
    // keeps a selection below the count itself); what is no number at all
    // reads as band 0.
    for (const auto odd : { 7.0, -3.0, 5.0, 1.0e12, -1.0e12 })
    {
        // Only the negative values are also tried as a selection, since the model itself limits
        // those at or above the count.
        if (odd < 0.0)
            model.setProperty (globalSelectedBandId, odd);
        model.setProperty (globalHoveredBandId, odd);
        EXPECT_EQ (top(), 3) << odd;
    }
    for (const auto odd : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        model.setProperty (globalHoveredBandId, odd);
        EXPECT_EQ (top(), 0) << odd;
        // Puts tab 3 back in front, so the second odd value has to raise tab 0 itself and cannot
        // profit from the first.
        model.setProperty (globalHoveredBandId, 3);
    }
}

/** The first row from the top, in the middle of a tab, that its fill
    covers. */
int fillTop (const juce::Image& image, const SingleBandVisualizer& tab)
{
    // The image shows the whole row, so the column is taken from the tab's bounds within its
    // parent. Pixels with an alpha of 20 or less do not count as fill, and -1 means that the
    // column has none.
    const auto x = tab.getBounds().getCentreX();
    for (int y = 0; y < image.getHeight(); ++y)
        if (image.getPixelAt (x, y).getAlpha() > 20)
            return y;
    return -1;
}

TEST_F (BandTabs, OtherBandsSinkBy30WhileOneIsSoloed)
{
    setCount (3);
    setCrossovers ({ 200.0, 2000.0 });
    model.setProperty (globalHoveredBandId, -1);
    model.setProperty (globalSelectedBandId, -1); // no outline
    tabs.setSize (570, 100);
    tabs.refresh();

    struct Case
    {
        float solo;
        int tops[3];
    };
    // A fill starts at row 5, or at 35 when another band is soloed. Solo -1 sinks no band, while 0
    // is band 0 and sinks bands 1 and 2.
    const Case cases[] { { -1.0f, { 5, 5, 5 } }, { 1.0f, { 35, 5, 35 } }, { 0.0f, { 5, 35, 35 } } };
    for (const auto& c : cases)
    {
        setPlain (globalBandSoloId, c.solo);
        model.pollParameters();
        const auto image = widgettest::render (tabs);
        widgettest::saveEnlargedSnapshot (tabs, "band-tabs-solo-" + juce::String (c.solo));
        // The centres lie at x 78, 245 and 452, outside the overlaps around 146 to 167 and 324 to
        // 345, so each column meets the fill of a single tab.
        for (int band = 0; band < 3; ++band)
            EXPECT_EQ (fillTop (image, tabs.getTab (band)), c.tops[band]) << "solo " << c.solo << " band " << band;
        // Strongest at the top.
        const auto& tab0 = tabs.getTab (0);
        // Compares a row just inside the fill with one near the bottom. The margin of 60 asks for
        // a clear fade, not a difference of a step or two.
        EXPECT_GT (image.getPixelAt (tab0.getBounds().getCentreX(), c.tops[0] + 2).getAlpha(),
                   image.getPixelAt (tab0.getBounds().getCentreX(), 98).getAlpha() + 60);
    }
}

TEST_F (BandTabs, ATabIsOutlinedWhenHoveredAndDrawsNothingBeyondTheCount)
{
    setCount (3);
    setCrossovers ({ 200.0, 2000.0 });
    tabs.setSize (570, 100);
    tabs.refresh();
    model.setProperty (globalSelectedBandId, 0);
    model.setProperty (globalHoveredBandId, 1);
    const auto image = widgettest::render (tabs);
    widgettest::saveEnlargedSnapshot (tabs, "band-tabs-outlines");

    // The top edges at y 5: the 1-unit stroke covers half of row 4, above
    // the fill. Tab 1 (hovered) in white, tab 0 (selected) in its colour,
    // tab 2 not at all.
    const auto hoveredEdge = image.getPixelAt (240, 4);
    EXPECT_GT (hoveredEdge.getAlpha(), 100);
    EXPECT_GT (hoveredEdge.getPerceivedBrightness(), 0.95f);
    const auto selectedEdge = image.getPixelAt (60, 4);
    EXPECT_GT (selectedEdge.getAlpha(), 100);
    const auto colour = getBandColour (0);
    // The edge pixel is partly transparent, and JUCE stores such colours premultiplied, so reading
    // the channels back can be off by a little.
    EXPECT_NEAR (selectedEdge.getRed(), colour.getRed(), 3);
    EXPECT_NEAR (selectedEdge.getGreen(), colour.getGreen(), 3);
    EXPECT_NEAR (selectedEdge.getBlue(), colour.getBlue(), 3);
    EXPECT_EQ (image.getPixelAt (450, 4).getAlpha(), 0);

    // Tabs 3 and 4 sit parked at the right edge and paint nothing.
    for (int band = 3; band < numBands; ++band)
    {
        // Rendered alone, because in the full row a parked tab lies over the right end of tab 2,
        // whose fill would show in the same pixels.
        auto& tab = tabs.getTab (band);
        EXPECT_TRUE (widgettest::render (tab).isValid());
        const auto alone = widgettest::render (tab);
        for (int x = 0; x < alone.getWidth(); x += 5)
            EXPECT_EQ (alone.getPixelAt (x, 50).getAlpha(), 0) << band;
    }
}
} // namespace
