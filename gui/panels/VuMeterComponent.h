#pragma once

#include "gui/toolkit/Component.h"

class BrDataModel;

/** One level bar of the band strip, filled from the bottom by a level
    property ("InVuLevel" or "OutVuLevel", 0 silence to 1 full). */
class VuMeterComponent : public Component
{
public:
    VuMeterComponent (BrDataModel& model, const juce::Identifier& levelId);
    ~VuMeterComponent() override;

    void paint (juce::Graphics& g) override;

private:
    void onLevelChanged (const juce::var& value);

    float level = 0.0f;

    JUCE_DECLARE_NON_COPYABLE (VuMeterComponent)
};
