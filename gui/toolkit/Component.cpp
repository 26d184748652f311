/*
 * Links each panel to the data model: construction marks the component for the refresh walk and
 * follows the selected band, whose colour is kept for painting.
 */
#include "gui/toolkit/Component.h"

#include "gui/toolkit/BrDataModel.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/Theme.h"

Component::Component (BrDataModel& model) : kel::ValueTreeCallbacks (model)
{
    setComponentID (componentIdMarker);
    addCallback (
        globalSelectedBandId, [this] (juce::var value) { onSelectedBandChanged (value); }, true);
}

Component::~Component() = default;

void Component::refresh() {}

void Component::refreshAll (Component* component)
{
    if (component == nullptr)
        return;

    component->refresh();

    // Index-based: a child's refresh may change its parent's children.
    for (int i = 0; i < component->getNumChildComponents(); ++i)
    {
        auto* child = component->getChildComponent (i);
        // The ID is compared before the cast, so a child without the marker is skipped with
        // everything below it, even a marked component nested inside.
        if (child->getComponentID() == componentIdMarker)
            refreshAll (dynamic_cast<Component*> (child));
    }
}

void Component::onSelectedBandChanged (const juce::var& value)
{
    accentColour = getBandColour (varToBandIndex (value));
}
