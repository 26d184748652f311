#pragma once

#include "core/BandParamMaintainer.h"

class BrDataModel;

/** The editor's copy of the crossover order keeper: it watches the same
    parameters and applies the same rules, but writes its corrections only
    into the data model ("band_N_gui_high_frequency"), which the crossover
    controls and band visualisers show. Message thread only. */
class GuiBandParamMaintainer : public BandParamMaintainer
{
public:
    GuiBandParamMaintainer (ParameterManager& manager, BrDataModel& model);

    void applyFrequency (int band, float hertz) override;

private:
    BrDataModel* model;
};
