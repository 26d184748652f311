#pragma once

#include "gui/toolkit/ValueTreeCallbacks.h"

#include <juce_gui_basics/juce_gui_basics.h>

class BrDataModel;

/** Base of the editor's own panels and widgets: a JUCE component with
    callbacks on the data model, the selected band's colour as its accent
    colour, the component ID componentIdMarker and a refresh hook for
    structural changes, reached through refreshAll. */
class Component : public juce::Component, protected kel::ValueTreeCallbacks
{
public:
    explicit Component (BrDataModel& model);
    ~Component() override;

    /** Structural changes (children made, replaced or deleted) happen here,
        never inside a data-model callback. Does nothing by default. */
    virtual void refresh();

    /** Refreshes the component, then, depth first, every child carrying the
        marker ID (read after the refresh, so new children are included). */
    static void refreshAll (Component* component);

    juce::Colour getAccentColour() const noexcept { return accentColour; }

protected:
    juce::Colour accentColour;

private:
    void onSelectedBandChanged (const juce::var& value);
};
