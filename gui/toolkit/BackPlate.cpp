#include "gui/toolkit/BackPlate.h"

#include "gui/toolkit/Theme.h"

#include <BinaryData.h>

BackPlate::BackPlate (BrDataModel& model)
    : Component (model),
      layer0Image (juce::ImageFileFormat::loadFrom (BinaryData::BackPlateLayer0_png,
                                                    (size_t) BinaryData::BackPlateLayer0_pngSize)),
      graphicImage (juce::ImageFileFormat::loadFrom (BinaryData::BackPlateGraphic_png,
                                                     (size_t) BinaryData::BackPlateGraphic_pngSize)),
      layer1Image (juce::ImageFileFormat::loadFrom (BinaryData::BackPlateLayer1_png,
                                                    (size_t) BinaryData::BackPlateLayer1_pngSize))
{
    for (auto [view, image] : { std::pair { &layer0View, &layer0Image }, std::pair { &graphicView, &graphicImage },
                                std::pair { &layer1View, &layer1Image } })
    {
        view->setImage (*image);
        addAndMakeVisible (*view);
    }
    // The layers are twice the editor's size and never change: resampling
    // them for every repaint of the window (the spectrum asks for one 30
    // times a second) would cost far more than keeping the result.
    setBufferedToImage (true);
}

BackPlate::~BackPlate() = default;

void BackPlate::paint (juce::Graphics& g)
{
    g.fillAll (plateColour);
}

void BackPlate::resized()
{
    for (auto* view : { &layer0View, &graphicView, &layer1View })
        view->setBounds (getLocalBounds());
}
