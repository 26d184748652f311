/*
 * Checks that GuiBandParamMaintainer keeps band frequencies apart in the BrDataModel while the
 * processor's parameters keep the values the host set. Parameters are set first, update() is then
 * called by hand, and both sides are compared.
 */
#include "GuiTestSupport.h"

#include "core/ParameterIds.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiBandParamMaintainer.h"
#include "gui/toolkit/GuiConstants.h"

namespace
{
using EditorKeeper = guitest::ProcessorFixture;

TEST_F (EditorKeeper, WritesItsCorrectionsIntoTheDataModelOnly)
{
    setPlain (globalBandCountId, 3.0f);
    setPlain (getBandParamIds (0).highFrequency, 900.0f);
    setPlain (getBandParamIds (1).highFrequency, 1050.0f);
    setPlain (getBandParamIds (2).highFrequency, 5000.0f);

    BrDataModel model (processor.parameterManager);
    GuiBandParamMaintainer keeper (processor.parameterManager, model);
    const auto gui = [&model] (int band) { return (double) model.getProperty (getGuiHighFrequencyId (band)); };

    // The first update writes back every active band.
    keeper.update();
    EXPECT_DOUBLE_EQ (gui (0), 900.0);
    EXPECT_DOUBLE_EQ (gui (1), 1050.0);
    EXPECT_DOUBLE_EQ (gui (2), 5000.0);
    EXPECT_DOUBLE_EQ (gui (3), 0.0); // above the band count: never written

    // Moving band 0 to 1000.7 Hz pushes band 1 to 1100 Hz, on screen only.
    setPlain (getBandParamIds (0).highFrequency, 1000.7f);
    // Neither listeners nor the model are notified by the test, so update() itself has to pick up
    // the change. Band 1 at 1050 was 150 Hz above band 0 and stayed; now it is about 50 Hz above
    // and moves.
    keeper.update();
    EXPECT_DOUBLE_EQ (gui (0), 1000.0);
    EXPECT_DOUBLE_EQ (gui (1), 1100.0);
    EXPECT_DOUBLE_EQ (gui (2), 5000.0);
    EXPECT_NEAR (parameter (getBandParamIds (1).highFrequency).getPlainValue(), 1050.0f, 0.1f);
    EXPECT_NEAR (parameter (getBandParamIds (0).highFrequency).getPlainValue(), 1000.7f, 0.1f);
}
} // namespace
