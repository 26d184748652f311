/*
 * Checks the base class of the GUI components with a probe that logs its refreshes. One test
 * follows the accent colour as the selected band changes in the model; the other walks a small
 * tree with refreshAll and compares the order of the log.
 */
#include "GuiTestSupport.h"

#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/Component.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

#include <memory>
#include <vector>

namespace
{
/** Records its refreshes and the accent colour its own callback saw. */
struct Probe : Component
{
    Probe (BrDataModel& model, std::vector<juce::String>& log_, const juce::String& name)
        : Component (model), log (log_)
    {
        setName (name);
        // The base constructor has already run, so its own reaction to the selected band is
        // registered before this one. The probe therefore has to see the new accent colour, not
        // the previous one.
        addCallback (
            globalSelectedBandId, [this] (juce::var) { colourSeen = accentColour; }, false);
    }

    void refresh() override
    {
        // Logged before the hook runs, so a parent stands ahead of any child that its hook
        // creates.
        log.push_back (getName());
        if (onRefresh)
            onRefresh();
    }

    std::vector<juce::String>& log;
    juce::Colour colourSeen;
    std::function<void()> onRefresh;
};

using OwnComponent = guitest::ProcessorFixture;

TEST_F (OwnComponent, CarriesTheMarkerAndFollowsTheSelectedBandBeforeItsOwnReactions)
{
    // The model keeps the selection below the band count, so the count must be 5 for bands 3 and 4
    // to be selectable.
    setPlain (globalBandCountId, 5.0f);
    BrDataModel model (processor.parameterManager);
    std::vector<juce::String> log;
    Probe probe (model, log, "probe");
    EXPECT_EQ (probe.getComponentID(), "BrisalComponent");
    EXPECT_EQ (probe.getAccentColour(), getBandColour (0));

    for (const int band : { 3, 1, 4 })
    {
        model.setProperty (globalSelectedBandId, band);
        EXPECT_EQ (probe.colourSeen, getBandColour (band));
    }

    // A band index out of range (written by mistake) is clamped.
    model.setProperty (globalSelectedBandId, 17);
    EXPECT_EQ (probe.getAccentColour(), getBandColour (4));
    model.setProperty (globalSelectedBandId, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (probe.getAccentColour(), getBandColour (0));
}

TEST_F (OwnComponent, RefreshAllWalksMarkedChildrenDepthFirstAfterTheParentsRefresh)
{
    BrDataModel model (processor.parameterManager);
    std::vector<juce::String> log;
    Probe root (model, log, "root"), a (model, log, "a"), a1 (model, log, "a1"), b (model, log, "b");
    Probe hidden (model, log, "hidden");
    juce::Component plain;

    root.addChildComponent (a);
    a.addChildComponent (a1);
    root.addChildComponent (plain);
    plain.addChildComponent (hidden); // below an unmarked child: never reached
    root.addChildComponent (b);

    // A child the parent creates in its own refresh is refreshed in the
    // same walk.
    std::unique_ptr<Probe> created;
    root.onRefresh = [&] {
        // Created only once, so a further refresh would not replace the child.
        if (created == nullptr)
        {
            created = std::make_unique<Probe> (model, log, "created");
            root.addChildComponent (*created);
        }
    };

    Component::refreshAll (&root);
    EXPECT_EQ (log, (std::vector<juce::String> { "root", "a", "a1", "b", "created" }));
    // A null root must simply return; there is nothing to compare, only a crash to rule out.
    Component::refreshAll (nullptr);
}
} // namespace
