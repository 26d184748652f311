#include "gui/panels/BrisalAudioProcessorEditor.h"

#include "core/BrisalAudioProcessor.h"
#include "core/ParameterIds.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/GuiTypeface.h"
#include "gui/toolkit/SvgCache.h"
#include "gui/toolkit/UserSettings.h"
#include "gui/toolkit/ValueFormatters.h"

namespace
{
constexpr int timerIntervalMs = 33;
} // namespace

BrisalAudioProcessorEditor::BrisalAudioProcessorEditor (BrisalAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      dataModel (p.parameterManager),
      guiBandParamMaintainer (p.parameterManager, dataModel),
      callbacks (dataModel),
      backPlate (dataModel),
      globalEnableButton (dataModel, globalEnableId),
      globalMixSlider (dataModel, globalMixId),
      visualizer (dataModel, p),
      bandControlPanel (dataModel)
{
    globalEnableButton.setHelpTextId (4);
    globalMixSlider.setValueToTextFunction (formatPercentTwoDecimals);

    callbacks.addCallback (
        scaleFactorId, [this] (juce::var value) { onScaleFactorChanged (value); }, true);

    setComponentID (editorComponentId);
    setSize (editorWidth, editorHeight);
    setResizable (false, false);

    addAndMakeVisible (backPlate);
    addAndMakeVisible (visualizer);
    addAndMakeVisible (bandControlPanel);
    addAndMakeVisible (globalEnableButton);
    addAndMakeVisible (globalMixSlider);
    globalMixSlider.setHelpTextId (3);

    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (guiTypeface());

    timerCallback();
    startTimer (timerIntervalMs);
}

BrisalAudioProcessorEditor::~BrisalAudioProcessorEditor()
{
    stopTimer();
    SvgCache::deleteInstance();
}

void BrisalAudioProcessorEditor::paint (juce::Graphics&) {}

bool BrisalAudioProcessorEditor::keyPressed (const juce::KeyPress&)
{
    return false;
}

void BrisalAudioProcessorEditor::resized()
{
    auto area = getLocalBounds();
    backPlate.setBounds (area);

    // A 40-unit column on each side; the global controls sit in the left one.
    auto left = area.removeFromLeft (40);
    left.removeFromTop (125);
    globalEnableButton.setBounds (left.removeFromTop (40).reduced (5, 0));
    globalMixSlider.setBounds (left.removeFromTop (40).reduced (5));

    // The middle column (every cut takes at most what is left): the
    // visualiser on top, a gap of 5, the band control panel, and a margin of
    // 40 at the bottom.
    area.removeFromRight (40);
    area.removeFromBottom (40);
    visualizer.setBounds (area.removeFromTop (200));
    area.removeFromTop (5);
    bandControlPanel.setBounds (area);
}

void BrisalAudioProcessorEditor::setScaleFactor (float newScale)
{
    if (! takesHostScale (newScale))
        return;

    hostScale = newScale;
    applyScale();
}

juce::Point<int> BrisalAudioProcessorEditor::getScaledSize() const noexcept
{
    const auto scale = (double) getTotalScale();
    return { juce::roundToInt (editorWidth * scale), juce::roundToInt (editorHeight * scale) };
}

void BrisalAudioProcessorEditor::onScaleFactorChanged (const juce::var& value)
{
    // The property normally holds one of the eight scales; anything else
    // (written by mistake) must not make the window vanish or explode.
    userScale = (float) sanitiseUserScale ((double) value);
    applyScale();
}

void BrisalAudioProcessorEditor::applyScale()
{
    const auto previous = getTransform();
    juce::AudioProcessorEditor::setScaleFactor (getTotalScale());

    if (getTransform() != previous && onScaledSizeChanged)
        onScaledSizeChanged();
}

void BrisalAudioProcessorEditor::timerCallback()
{
    dataModel.setProperty (inVuLevelId, (double) processor.inputLevel.step());
    dataModel.setProperty (outVuLevelId, (double) processor.outputLevel.step());
    guiBandParamMaintainer.update();
    dataModel.pollParameters();
    ::Component::refreshAll (&visualizer);
    ::Component::refreshAll (&bandControlPanel);
    processor.dispatchParameterNotifications();

    // Settings values that another process's lock kept from the file reach
    // it soon after the lock is free.
    UserSettings::writeValuesWaitingForTheLock();
}
