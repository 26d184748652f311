/*
 * Sends each crossover frequency it is handed to the data model instead of a parameter.
 */
#include "gui/toolkit/GuiBandParamMaintainer.h"

#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"

GuiBandParamMaintainer::GuiBandParamMaintainer (ParameterManager& manager, BrDataModel& model_)
    : BandParamMaintainer (manager), model (&model_)
{
}

void GuiBandParamMaintainer::applyFrequency (int band, float hertz)
{
    // Without this test a bad band would overwrite band 0's copy, the name lookup's fallback.
    if (juce::isPositiveAndBelow (band, numBands))
        model->setProperty (getGuiHighFrequencyId (band), (double) hertz);
}
