#pragma once

#include "core/GinParameterCallback.h"
#include "core/ParameterManager.h"
#include "gui/toolkit/ValueTree.h"
#include "gui/toolkit/ValueTreeCallbacks.h"

/** The editor's data model: one property per parameter (its plain value,
    mirrored by polling), the editor keeper's crossover copies
    ("band_N_gui_high_frequency") and the GUI properties. Built before and
    destroyed after every component of the editor; message thread only. */
class BrDataModel : public kel::ValueTree
{
public:
    /** Reads the user scale from the user settings, mirrors every parameter
        and stores the scale back into the settings. */
    explicit BrDataModel (ParameterManager& manager);
    ~BrDataModel() override;

    ParameterManager& getParameterManager() const noexcept { return *parameterManager; }

    /** Mirrors every parameter whose value changed since the last poll; the
        editor's timer calls it every tick. */
    void pollParameters();

private:
    void mirrorParameter (const juce::Identifier& id, float value);
    void updateBandEnableState();
    void onScaleFactorChanged (const juce::var& value);

    ParameterManager* parameterManager;
    kel::GinParameterCallback parameterCallback;
    kel::ValueTreeCallbacks callbacks;
};
