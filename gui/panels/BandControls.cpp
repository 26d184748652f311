#include "gui/panels/BandControls.h"

BandControls::BandControls (BrDataModel& model, int band)
    : Component (model),
      bandEnableToggle (model, getBandParamIds (band).enable),
      strip (model, band),
      positionControls (model, band),
      stereoSpreadBox (model, band, "Stereo Spread"),
      chorusBox (model, band, "Chorus"),
      header (model)
{
    for (juce::Component* child : std::initializer_list<juce::Component*> {
             &bandEnableToggle, &strip, &positionControls, &stereoSpreadBox, &chorusBox, &header })
        addAndMakeVisible (child);

    // The page is drawn into a kept picture: a repaint of one control (a
    // knob gliding, a meter moving every tick) draws only that control's
    // area again, and a repaint of the window around the page (the spectrum
    // above it, 30 times a second) copies the rest.
    setBufferedToImage (true);
}

BandControls::~BandControls() = default;

void BandControls::paint (juce::Graphics&) {}

void BandControls::resized()
{
    const int w = getWidth(), h = getHeight();
    const int top = juce::jmin (h, (int) (0.4f * (float) h));

    juce::Grid grid;
    grid.templateRows = { juce::Grid::TrackInfo (juce::Grid::Fr (1)) };
    grid.templateColumns = { juce::Grid::TrackInfo (juce::Grid::Fr (1)), juce::Grid::TrackInfo (juce::Grid::Px (w / 8)),
                             juce::Grid::TrackInfo (juce::Grid::Fr (1)) };
    grid.columnGap = juce::Grid::Px (5);
    grid.rowGap = juce::Grid::Px (5);
    for (juce::Component* item :
         std::initializer_list<juce::Component*> { &strip, &positionControls, &stereoSpreadBox })
        grid.items.add (juce::GridItem (*item));
    grid.performLayout ({ 0, 0, w, top });

    const int gap = juce::jmin (5, h - top);
    const int y = top + gap;
    const int lowerHeight = (h - top) - gap;

    const int headerWidth = juce::jmin (w, stereoSpreadBox.getWidth());
    header.setBounds (w - headerWidth, y, headerWidth, lowerHeight);
    chorusBox.setBounds (0, y, (w - headerWidth) - juce::jmin (5, w - headerWidth), lowerHeight);
}
