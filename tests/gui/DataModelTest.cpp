/*
 * Checks the property store between the processor's parameters and the GUI: its contents and their
 * order, the copying of parameters, the mask of enabled bands and the stored scale factor.
 * Parameter changes reach the store only in pollParameters, which also brings the mask up to date.
 * The scale factor takes another way: it is read from the settings file on construction and
 * written back when the property changes.
 */
#include "GuiTestSupport.h"

#include "core/ParameterIds.h"
#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/UserSettings.h"

namespace
{
using DataModel = guitest::ProcessorFixture;

TEST_F (DataModel, HoldsTheGuiPropertiesThenTheCrossoverCopiesThenEveryParameter)
{
    const BrDataModel model (processor.parameterManager);
    const auto names = model.getPropertyNames();
    const auto parameterIds = processor.parameterManager.getParameterIds();
    // Both sizes are asserted because the loops below index the lists. The names come in three
    // blocks: 9 GUI properties from index 0, 5 crossover copies from 9, and 89 parameters from 14.
    ASSERT_EQ (parameterIds.size(), 89u);
    ASSERT_EQ (names.size(), 9u + 5u + 89u);

    struct GuiDefault
    {
        juce::Identifier id;
        juce::var value;
    };
    const GuiDefault guiDefaults[] {
        { scaleFactorId, 1.0 },   { globalSelectedBandId, 0 },   { globalHoveredBandId, 0 },
        { bandEnableStateId, 1 }, { tooltipId, juce::String() }, { helpTextPropertyId, 0 },
        { inVuLevelId, 0.0 },     { outVuLevelId, 0.0 },         { infoPanelVisibleId, false },
    };
    for (size_t i = 0; i < std::size (guiDefaults); ++i)
    {
        EXPECT_EQ (names[i], guiDefaults[i].id);
        const auto value = model.getProperty (guiDefaults[i].id);
        // A juce::var holding the int 1 equals one holding the double 1.0, so the comparison of
        // values alone would not notice a changed type.
        EXPECT_TRUE (value.hasSameTypeAs (guiDefaults[i].value)) << guiDefaults[i].id.toString();
        EXPECT_EQ (value, guiDefaults[i].value) << guiDefaults[i].id.toString();
    }

    for (int band = 0; band < numBands; ++band)
    {
        EXPECT_EQ (names[9 + (size_t) band].toString(), "band_" + juce::String (band) + "_gui_high_frequency");
        EXPECT_TRUE (model.getProperty (names[9 + (size_t) band]).isDouble());
    }

    // Every parameter, the internal solo band included, holds its current
    // clamped plain value as a double right after construction.
    for (size_t i = 0; i < parameterIds.size(); ++i)
    {
        EXPECT_EQ (names[14 + i], parameterIds[i]);
        const auto value = model.getProperty (parameterIds[i]);
        EXPECT_TRUE (value.isDouble());
        // Compared with the parameter's own clamped value and not with a table of defaults, so a
        // changed default does not break this test.
        EXPECT_DOUBLE_EQ ((double) value, (double) parameter (parameterIds[i]).getClampedPlainValue())
            << parameterIds[i].toString();
    }
    EXPECT_DOUBLE_EQ ((double) model.getProperty (globalBandSoloId), -1.0);
}

TEST_F (DataModel, MirrorsEveryChangedParameterAfterOnePoll)
{
    BrDataModel model (processor.parameterManager);
    setPlain (globalMixId, 0.25f);
    setPlain (getBandParamIds (3).gain, -6.0f); // shown by no control
    setPlain (globalBandSoloId, 2.0f);

    // Still the old value: setting a parameter does not touch the model until the poll.
    EXPECT_DOUBLE_EQ ((double) model.getProperty (globalMixId), 1.0);
    model.pollParameters();
    EXPECT_DOUBLE_EQ ((double) model.getProperty (globalMixId), 0.25);
    // The expected value is read back from the parameter, so any rounding in its conversion of -6
    // does not matter.
    EXPECT_DOUBLE_EQ ((double) model.getProperty (getBandParamIds (3).gain),
                      (double) parameter (getBandParamIds (3).gain).getClampedPlainValue());
    EXPECT_DOUBLE_EQ ((double) model.getProperty (globalBandSoloId), 2.0);
}

TEST_F (DataModel, BandEnableStateHasABitPerEnabledBandBelowTheCount)
{
    BrDataModel model (processor.parameterManager);

    struct Case
    {
        int count;
        std::array<bool, 5> enabled;
        int mask;
    };
    // Bit n stands for band n and is set only when the band is enabled and n is below the count.
    // With count 3 and bands 0, 2, 3 and 4 enabled, bits 0 and 2 give 1 + 4 = 5; bands 3 and 4 are
    // left out.
    const Case cases[] {
        { 1, { false, true, true, true, true }, 0 },   { 1, { true, false, false, false, false }, 1 },
        { 2, { true, true, false, false, false }, 3 }, { 3, { true, false, true, true, true }, 5 },
        { 5, { true, true, true, true, true }, 31 },   { 5, { false, true, false, true, false }, 10 },
        { 4, { true, true, true, true, true }, 15 },
    };

    // One model goes through all cases, so bits must be cleared as well as set, as in the step
    // from 31 to 10.
    for (const auto& c : cases)
    {
        setPlain (globalBandCountId, (float) c.count);
        for (int band = 0; band < numBands; ++band)
            setPlain (getBandParamIds (band).enable, c.enabled[(size_t) band] ? 1.0f : 0.0f);

        model.pollParameters();
        EXPECT_EQ (model.getProperty (bandEnableStateId), juce::var (c.mask)) << "count " << c.count;
        EXPECT_TRUE (model.getProperty (bandEnableStateId).isInt());
    }
}

TEST_F (DataModel, BandEnableStateSurvivesACountPropertyOutsideTheBands)
{
    // The count property is normally a parameter copy (1..5), but anyone can
    // write it; the mask must neither throw nor reach past band 4.
    BrDataModel model (processor.parameterManager);
    for (int band = 0; band < numBands; ++band)
        setPlain (getBandParamIds (band).enable, 1.0f);
    model.pollParameters();

    const juce::var counts[] { 9.0,
                               1.0e12,
                               -3.0,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               juce::String ("many") };
    // Band 4 was enabled above, so starting at 0 and flipping every round gives each poll a
    // parameter that has really changed.
    float toggle = 0.0f;
    for (const auto& count : counts)
    {
        model.setProperty (globalBandCountId, count);
        setPlain (getBandParamIds (4).enable, toggle);
        EXPECT_NO_THROW (model.pollParameters()) << count.toString();
        const auto mask = (int) model.getProperty (bandEnableStateId);
        // 31 covers bits 0 to 4, so whatever is left after removing them belongs to no band. A
        // negative mask would fail here too.
        EXPECT_EQ (mask & ~31, 0) << count.toString();
        toggle = 1.0f - toggle;
    }
}

TEST_F (DataModel, TakesTheUserScaleFromTheSettingsAndStoresItBack)
{
    EXPECT_FALSE (home.getSettingsFile().exists());
    {
        BrDataModel model (processor.parameterManager);
        // Building the model is enough to create the file, with the default scale in it.
        EXPECT_TRUE (home.getSettingsFile().existsAsFile());
        EXPECT_EQ (UserSettings::read().getValue ("ScaleFactor"), "1.0");

        model.setProperty (scaleFactorId, 2.5);
        EXPECT_EQ (UserSettings::read().getValue ("ScaleFactor"), "2.5");

        // The same value again runs no callback and leaves the file alone.
        home.getSettingsFile().deleteFile();
        model.setProperty (scaleFactorId, 2.5);
        EXPECT_FALSE (home.getSettingsFile().exists());
        // A new value writes the file again. The model ends with this block, so the next one can
        // get 3.0 only from the settings.
        model.setProperty (scaleFactorId, 3.0);
    }

    const BrDataModel next (processor.parameterManager);
    EXPECT_EQ (next.getProperty (scaleFactorId), juce::var (3.0));
}
} // namespace
