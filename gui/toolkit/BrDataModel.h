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

    /** Writes the property; a selected band at or above the band count
        becomes the highest band below it, as when the count falls under
        the selection, so no view and no page ever shows a band that is
        leaving or gone. */
    void setProperty (const juce::Identifier& id, juce::var value) override;

    /** Mirrors every parameter whose value changed since the last poll; the
        editor's timer calls it every tick. */
    void pollParameters();

private:
    void mirrorParameter (const juce::Identifier& id, float value);
    void updateBandEnableState();
    /** The band a selection of value comes to: the highest band below the
        count (1 to 5) when value is at or above it, else value itself. */
    juce::var selectableBand (const juce::var& value) const;
    void onScaleFactorChanged (const juce::var& value);

    ParameterManager* parameterManager;
    kel::GinParameterCallback parameterCallback;
    kel::ValueTreeCallbacks callbacks;
};
