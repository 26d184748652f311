// The one place where the processor names its editor. The processor belongs
// to a layer below the editor and never sees the editor's headers, so this
// member of the processor is defined here, in the editor's layer: the layers
// below build without the editor, and every program that makes a processor
// links the editor that the processor creates.

#include "core/BrisalAudioProcessor.h"
#include "gui/panels/BrisalAudioProcessorEditor.h"

juce::AudioProcessorEditor* BrisalAudioProcessor::createEditor()
{
    return new BrisalAudioProcessorEditor (*this);
}
