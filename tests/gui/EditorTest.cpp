#include "GuiTestSupport.h"
#include "PageTestSupport.h"
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "gui/panels/BrisalAudioProcessorEditor.h"
#include "gui/panels/SpectrumAnalyzerTimeSliceThread.h"
#include "gui/toolkit/FrequencyAxis.h"
#include "gui/toolkit/GuiConstants.h"
#include "gui/toolkit/GuiTypeface.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <typeinfo>

namespace
{
struct Editor : guitest::ProcessorFixture
{
    std::unique_ptr<BrisalAudioProcessorEditor> open()
    {
        auto* editor = dynamic_cast<BrisalAudioProcessorEditor*> (processor.createEditorIfNeeded());
        EXPECT_NE (editor, nullptr);
        return std::unique_ptr<BrisalAudioProcessorEditor> (editor);
    }

    void storeUserScale (const char* scale)
    {
        juce::StringPairArray keys;
        keys.set ("ScaleFactor", scale);
        home.writeSettings (keys);
    }

    /** A stereo block whose level (the sum of both channels' RMS) is `level`. */
    void publishInputLevel (float level)
    {
        juce::AudioBuffer<float> block (2, 64);
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (block.getWritePointer (channel), level / 2.0f, 64);
        processor.inputLevel.publish (block);
    }
};

TEST_F (Editor, OpensAt650By550WithItsIdAndNoResizing)
{
    EXPECT_TRUE (processor.hasEditor());
    const auto editor = open();
    EXPECT_EQ (editor->getWidth(), 650);
    EXPECT_EQ (editor->getHeight(), 550);
    EXPECT_EQ (editor->getComponentID(), "BrisalMainEditor");
    EXPECT_FALSE (editor->isResizable());
    EXPECT_FALSE (editor->keyPressed (juce::KeyPress ('a')));

    // Text drawn with the default look-and-feel uses the embedded font.
    EXPECT_EQ (juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (juce::Font (12.0f)), guiTypeface());
}

TEST_F (Editor, ScalesByTheHostScaleTimesTheUserScale)
{
    storeUserScale ("2.0");
    const auto editor = open();
    int sizeChanges = 0;
    editor->onScaledSizeChanged = [&sizeChanges] { ++sizeChanges; };

    struct Step
    {
        const char* what;
        std::function<void()> action;
        float total;
        int width, height;
    };
    const Step steps[] {
        { "stored user scale alone", [] {}, 2.0f, 1300, 1100 },
        { "host 1.5", [&] { editor->setScaleFactor (1.5f); }, 3.0f, 1950, 1650 },
        { "user 1.0", [&] { editor->getDataModel().setProperty (scaleFactorId, 1.0); }, 1.5f, 975, 825 },
        { "host 1.0", [&] { editor->setScaleFactor (1.0f); }, 1.0f, 650, 550 },
        { "user 1.5", [&] { editor->getDataModel().setProperty (scaleFactorId, 1.5); }, 1.5f, 975, 825 },
    };

    for (const auto& step : steps)
    {
        step.action();
        EXPECT_FLOAT_EQ (editor->getTotalScale(), step.total) << step.what;
        EXPECT_EQ (editor->getScaledSize(), juce::Point<int> (step.width, step.height)) << step.what;
        EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (step.total)) << step.what;
        EXPECT_EQ (editor->getWidth(), 650) << step.what; // the logical size never changes
    }
    EXPECT_EQ (sizeChanges, 4);
}

TEST_F (Editor, IgnoresAHostScaleItCannotShow)
{
    const auto editor = open();
    editor->setScaleFactor (2.0f);
    int sizeChanges = 0;
    editor->onScaledSizeChanged = [&sizeChanges] { ++sizeChanges; };

    // Not a number, not positive, above 16, or too small to leave a pixel at
    // the smallest user scale.
    for (const auto bad :
         { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
           -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max(), 16.5f, 0.0039f, 1.0e-30f,
           std::numeric_limits<float>::denorm_min() })
    {
        editor->setScaleFactor (bad);
        EXPECT_FLOAT_EQ (editor->getHostScale(), 2.0f) << bad;
        EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (2.0f)) << bad;
    }
    EXPECT_EQ (sizeChanges, 0);

    // A user scale that is no scale (written by mistake) counts as 100 %.
    editor->getDataModel().setProperty (scaleFactorId, 0.0);
    EXPECT_FLOAT_EQ (editor->getTotalScale(), 2.0f);
}

TEST_F (Editor, ConstructionRunsOneTickBeforeTheFirstPaint)
{
    publishInputLevel (0.75f);
    const auto editor = open();
    auto& model = editor->getDataModel();
    EXPECT_DOUBLE_EQ ((double) model.getProperty (inVuLevelId), 0.75);
    EXPECT_DOUBLE_EQ ((double) model.getProperty (outVuLevelId), 0.0);

    // The editor's keeper has already lifted band 0 (default about 103 Hz at
    // band count 1) to its lower limit, in the data model only.
    EXPECT_DOUBLE_EQ ((double) model.getProperty (getGuiHighFrequencyId (0)), 120.0);
    EXPECT_LT (parameter (getBandParamIds (0).highFrequency).getPlainValue(), 120.0f);
}

TEST_F (Editor, LevelsRiseAtOnceAndFallOverThirtyTicks)
{
    const auto editor = open();
    auto& model = editor->getDataModel();

    publishInputLevel (1.0f);
    guitest::tick (*editor);
    EXPECT_DOUBLE_EQ ((double) model.getProperty (inVuLevelId), 1.0);

    publishInputLevel (0.0f);
    for (int i = 1; i <= 30; ++i)
    {
        guitest::tick (*editor);
        const auto expected = 1.0 - i / 30.0;
        EXPECT_NEAR ((double) model.getProperty (inVuLevelId), expected, 1.0e-5) << "tick " << i;
    }
    EXPECT_EQ ((double) model.getProperty (inVuLevelId), 0.0);
}

TEST_F (Editor, AResetDropsTheLevelsAtOnce)
{
    const auto editor = open();
    auto& model = editor->getDataModel();
    processor.prepareToPlay (48000.0, 64);

    publishInputLevel (1.0f);
    guitest::tick (*editor);
    ASSERT_DOUBLE_EQ ((double) model.getProperty (inVuLevelId), 1.0);

    // A level published before the reset is forgotten with it.
    publishInputLevel (0.5f);
    processor.reset();
    guitest::tick (*editor);
    EXPECT_EQ ((double) model.getProperty (inVuLevelId), 0.0);

    publishInputLevel (0.25f);
    guitest::tick (*editor);
    EXPECT_DOUBLE_EQ ((double) model.getProperty (inVuLevelId), 0.25);
}

TEST_F (Editor, AHostChangeReachesTheDataModelAndParameterListenersWithinOneTick)
{
    const auto editor = open();
    auto& model = editor->getDataModel();

    struct Listener : gin::Parameter::ParameterListener
    {
        void parameterUpdated (gin::Parameter*) override { ++updates; }
        int updates = 0;
    } listener;
    parameter (globalMixId).addListener (&listener);

    // Written on another thread, as the host or the audio thread would.
    std::thread host ([this] {
        setPlain (globalMixId, 0.3f);
        setPlain (getBandParamIds (2).chorusDepth, 0.9f);
    });
    host.join();

    guitest::tick (*editor);
    widgettest::flushMessages();
    EXPECT_DOUBLE_EQ ((double) model.getProperty (globalMixId), (double) 0.3f);
    EXPECT_DOUBLE_EQ ((double) model.getProperty (getBandParamIds (2).chorusDepth), (double) 0.9f);
    EXPECT_EQ (listener.updates, 1);
    parameter (globalMixId).removeListener (&listener);
}

TEST_F (Editor, PaintsItsBackPlateOverTheWholeWindow)
{
    const auto editor = open();
    const auto image = widgettest::render (*editor);
    guitest::saveSnapshotIfRequested (image, "editor");

    // Opaque everywhere (the plate colour lies under the image layers) and
    // covered by the dark plate images, not the bare white plate colour.
    for (const auto point : { juce::Point<int> (0, 0), { 649, 0 }, { 0, 549 }, { 649, 549 }, { 325, 400 } })
    {
        const auto pixel = image.getPixelAt (point.x, point.y);
        EXPECT_EQ (pixel.getAlpha(), 255) << point.toString();
        EXPECT_LT (pixel.getBrightness(), 0.5f) << point.toString();
    }
}
} // namespace

namespace
{
TEST_F (Editor, RunsItsTimerWhileTheAudioThreadProcesses)
{
    // About thirty seconds of editor ticks against a running audio thread;
    // under ThreadSanitizer this checks that the levels, the parameters and
    // the analyser ring are shared without a data race.
    processor.prepareToPlay (48000.0, 256);
    const auto editor = open();

    std::atomic<bool> running { true };
    std::thread audio ([this, &running] {
        juce::AudioBuffer<float> block (2, 256);
        juce::MidiBuffer midi;
        juce::Random random (1);
        float mix = 0.0f;
        while (running.load())
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < block.getNumSamples(); ++i)
                    block.setSample (channel, i, random.nextFloat() - 0.5f);
            setPlain (globalMixId, mix);
            mix = mix > 0.9f ? 0.0f : mix + 0.1f;
            processor.processBlock (block, midi);
        }
    });

    auto& model = editor->getDataModel();
    for (int i = 0; i < 900; ++i)
    {
        guitest::tick (*editor);
        widgettest::flushMessages();
        const auto level = (double) model.getProperty (inVuLevelId);
        ASSERT_TRUE (std::isfinite (level) && level >= 0.0);
        std::this_thread::yield();
    }

    running = false;
    audio.join();
    guitest::tick (*editor);
    EXPECT_DOUBLE_EQ ((double) model.getProperty (globalMixId), (double) parameter (globalMixId).getPlainValue());
}
} // namespace

namespace
{
template <typename Child>
Child& findChild (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* found = dynamic_cast<Child*> (child))
            return *found;

    ADD_FAILURE() << "no such child";
    throw std::runtime_error ("missing child");
}

/** Lets the editor mirror the parameters and its global controls finish
    their animations. */
void settle (BrisalAudioProcessorEditor& editor)
{
    guitest::tick (editor);
    for (int i = 0; i < 6; ++i)
    {
        guitest::tick (findChild<GlobalEnableButton> (editor));
        guitest::tick (findChild<GlobalMixSlider> (editor));
    }
}

bool isBright (juce::Colour c)
{
    return c.getBrightness() > 0.6f;
}

bool isDark (juce::Colour c)
{
    return c.getBrightness() < 0.3f;
}

TEST_F (Editor, PlacesTheGlobalControlsInTheLeftColumn)
{
    const auto editor = open();
    auto& enable = findChild<GlobalEnableButton> (*editor);
    auto& mix = findChild<GlobalMixSlider> (*editor);
    EXPECT_EQ (enable.getBounds(), juce::Rectangle<int> (5, 125, 30, 40));
    EXPECT_EQ (mix.getBounds(), juce::Rectangle<int> (5, 170, 30, 30));
    EXPECT_EQ (enable.getHelpTextId(), 4);
    EXPECT_EQ (mix.getHelpTextId(), 3);

    // The controls lie over the back plate.
    EXPECT_GT (editor->getIndexOfChildComponent (&enable), 0);
    EXPECT_GT (editor->getIndexOfChildComponent (&mix), editor->getIndexOfChildComponent (&enable));

    setPlain (globalMixId, 0.5f);
    guitest::tick (*editor);
    EXPECT_EQ (editor->getDataModel().getProperty (tooltipId).toString(), "global_mix: 50.00%");
}
} // namespace

namespace
{
TEST_F (Editor, DrawsTheEnableThumbUpWhenOnAndDownWhenOff)
{
    const auto editor = open();
    // The thumb covers the rail's green strip when off and uncovers it when
    // it rises by 10 units.
    struct State
    {
        float enable;
        bool thumbHigh;
    };
    for (const auto state : { State { 1.0f, true }, State { 0.0f, false }, State { 1.0f, true } })
    {
        setPlain (globalEnableId, state.enable);
        settle (*editor);
        const auto image = widgettest::render (*editor);
        guitest::saveSnapshotIfRequested (image, "editor-enable-" + juce::String (state.enable));

        const auto top = image.getPixelAt (20, 133);
        const auto strip = image.getPixelAt (20, 150);
        EXPECT_EQ (isBright (top), state.thumbHigh) << top.toDisplayString (true);
        EXPECT_EQ (isDark (top), ! state.thumbHigh) << top.toDisplayString (true);
        const bool green = strip.getFloatGreen() > strip.getFloatRed() + 0.2f;
        EXPECT_EQ (green, state.thumbHigh) << strip.toDisplayString (true);
    }
}

TEST_F (Editor, TurnsTheMixKnobWithTheGlobalMix)
{
    const auto editor = open();
    struct Angle
    {
        float mix;
        juce::Point<int> pointerEnd; // bright: where the pointer tip is drawn
        std::vector<juce::Point<int>> elsewhere;
    };
    const Angle angles[] {
        { 1.0f, { 27, 187 }, { { 12, 187 }, { 20, 176 } } }, // the default: 108 degrees, lower right
        { 0.0f, { 12, 187 }, { { 27, 187 }, { 20, 176 } } },
        { 0.5f, { 20, 176 }, { { 12, 187 }, { 27, 187 } } },
    };

    // The default first: the knob shows the global mix's default at once.
    EXPECT_FLOAT_EQ (parameter (globalMixId).getPlainValue(), 1.0f);
    for (const auto& angle : angles)
    {
        setPlain (globalMixId, angle.mix);
        settle (*editor);
        const auto image = widgettest::render (*editor);
        EXPECT_TRUE (isBright (image.getPixelAt (angle.pointerEnd.x, angle.pointerEnd.y))) << angle.mix;
        for (const auto p : angle.elsewhere)
            EXPECT_FALSE (isBright (image.getPixelAt (p.x, p.y))) << angle.mix << " at " << p.toString();
    }
}

TEST_F (Editor, AnOpenEditorKeepsDrawingWhenAnotherOneCloses)
{
    // Each editor deletes the shared image cache when it closes; the other
    // one builds it again on its next paint.
    auto first = open();
    BrisalAudioProcessor otherProcessor;
    std::unique_ptr<juce::AudioProcessorEditor> second (otherProcessor.createEditorIfNeeded());
    ASSERT_NE (second, nullptr);

    const auto before = widgettest::render (*first);
    second.reset();
    const auto after = widgettest::render (*first);
    for (const auto p : { juce::Point<int> (20, 133), { 20, 150 }, { 27, 187 } })
        EXPECT_EQ (before.getPixelAt (p.x, p.y), after.getPixelAt (p.x, p.y)) << p.toString();
    EXPECT_TRUE (isBright (after.getPixelAt (20, 133)));
}
} // namespace

namespace
{
TEST_F (Editor, ShowsTheBandPageBelowTheVisualiserFromTheFirstPaint)
{
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE (opening);
        const auto editor = open();
        auto& panel = editor->getBandControlPanel();
        EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (40, 205, 570, 305));
        EXPECT_GT (editor->getIndexOfChildComponent (&panel), 0) << "over the back plate";
        EXPECT_LT (editor->getIndexOfChildComponent (&panel),
                   editor->getIndexOfChildComponent (&findChild<GlobalEnableButton> (*editor)));

        // The constructor's tick built the page: band 0, no popup, even after
        // the previous editor left its popup open.
        ASSERT_NE (panel.getBandControls(), nullptr);
        EXPECT_EQ (panel.getDisplayedBand(), 0);
        EXPECT_EQ (panel.getInfoPopup(), nullptr);
        EXPECT_EQ (panel.getBandControls()->getBounds(), juce::Rectangle<int> (0, 5, 570, 300));

        editor->getDataModel().setProperty (infoPanelVisibleId, true);
        editor->getDataModel().setProperty (globalSelectedBandId, 0);
        guitest::tick (*editor);
        EXPECT_NE (panel.getInfoPopup(), nullptr);
    }
}

/** The components under root, root included, that want the keyboard focus,
    and the controls (buttons, sliders, combo boxes) that a click would give
    it to or pass it on from. */
juce::StringArray componentsThatTakeKeys (juce::Component& root)
{
    juce::StringArray found;
    const auto describe = [] (juce::Component& c) {
        return juce::String (typeid (c).name()) + " \"" + c.getName() + "\"";
    };
    std::function<void (juce::Component&)> visit = [&] (juce::Component& c) {
        const bool control = dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<juce::Slider*> (&c) != nullptr
                             || dynamic_cast<juce::ComboBox*> (&c) != nullptr;
        if (c.getWantsKeyboardFocus() || (control && c.getMouseClickGrabsKeyboardFocus()))
            found.add (describe (c));
        for (auto* child : c.getChildren())
            visit (*child);
    };
    visit (root);
    return found;
}

TEST_F (Editor, NoControlWantsTheKeyboardOnAnyPage)
{
    setPlain (globalBandCountId, 5.0f);
    const auto editor = open();
    auto& model = editor->getDataModel();
    guitest::tick (*editor);

    for (const int band : { 0, 2, 4 })
    {
        model.setProperty (globalSelectedBandId, band);
        guitest::tick (*editor);
        ASSERT_EQ (editor->getBandControlPanel().getDisplayedBand(), band);
        EXPECT_EQ (componentsThatTakeKeys (*editor), juce::StringArray()) << "page of band " << band;
    }

    model.setProperty (infoPanelVisibleId, true);
    guitest::tick (*editor);
    ASSERT_NE (editor->getBandControlPanel().getInfoPopup(), nullptr);
    EXPECT_EQ (componentsThatTakeKeys (*editor), juce::StringArray()) << "popup";
}

TEST_F (Editor, ChoosingAScaleInThePopupStoresItAndResizesTheWindow)
{
    const auto editor = open();
    editor->setScaleFactor (2.0f);
    int sizeChanges = 0;
    editor->onScaledSizeChanged = [&sizeChanges] { ++sizeChanges; };

    editor->getDataModel().setProperty (infoPanelVisibleId, true);
    guitest::tick (*editor);
    auto* popup = editor->getBandControlPanel().getInfoPopup();
    ASSERT_NE (popup, nullptr);
    widgettest::flushMessages();
    EXPECT_EQ (popup->getScaleChooser().getSelectedId(), 2) << "100 % at first";
    EXPECT_EQ (sizeChanges, 0);

    popup->getScaleChooser().setSelectedId (3); // "150%"
    widgettest::flushMessages();
    EXPECT_DOUBLE_EQ ((double) editor->getDataModel().getProperty (scaleFactorId), 1.5);
    EXPECT_EQ (sizeChanges, 1);
    EXPECT_EQ (editor->getScaledSize(), juce::Point<int> (1950, 1650)) << "975 x 825 times the host's 2";

    juce::XmlDocument document (home.getSettingsFile());
    const auto settings = document.getDocumentElement();
    ASSERT_NE (settings, nullptr);
    bool stored = false;
    for (auto* value : settings->getChildIterator())
        stored = stored
                 || (value->getStringAttribute ("name") == "ScaleFactor" && value->getDoubleAttribute ("val") == 1.5);
    EXPECT_TRUE (stored) << settings->toString();
}

TEST_F (Editor, PlacesTheVisualizerAboveThePlateAndBelowTheGlobalControls)
{
    const auto editor = open();
    auto& visualizer = editor->getVisualizer();
    EXPECT_EQ (visualizer.getBounds(), juce::Rectangle<int> (40, 0, 570, 200));
    EXPECT_EQ (visualizer.getBandSelector().getBounds(), juce::Rectangle<int> (0, 30, 570, 30));
    EXPECT_EQ (visualizer.getBandCountSlider().getBounds(), juce::Rectangle<int> (540, 0, 30, 30));

    const auto index = [&] (juce::Component& c) { return editor->getIndexOfChildComponent (&c); };
    EXPECT_EQ (index (visualizer), 1) << "right above the back plate";
    EXPECT_LT (index (visualizer), index (findChild<GlobalEnableButton> (*editor)));
}

TEST_F (Editor, TheFirstTickLaysTheTabsOutOnTheKeepersCrossovers)
{
    setPlain (globalBandCountId, 3.0f);
    const auto editor = open();
    auto& tabs = editor->getVisualizer().getBandVisualizer();

    // The keeper's copies reached the tabs, and the refresh walk of the
    // constructor's tick laid them out.
    const auto crossover = (double) editor->getDataModel().getProperty (getGuiHighFrequencyId (0));
    EXPECT_FLOAT_EQ (tabs.getTab (0).upperFrequency, (float) crossover);
    EXPECT_EQ (tabs.getTab (0).getBounds().getX(), -10);
    EXPECT_GT (tabs.getTab (0).getBounds().getRight(), 40);
    EXPECT_LT (tabs.getTab (2).getX(), 550) << "three tabs, not one";

    // A crossover parameter moved by the host moves the two tabs around it
    // at the next tick.
    const auto before = tabs.getTab (1).getBounds();
    setPlain (getBandParamIds (0).highFrequency, 1000.0f);
    guitest::tick (*editor);
    const auto after = tabs.getTab (1).getBounds();
    EXPECT_GT (after.getX(), before.getX());
    EXPECT_EQ (tabs.getTab (0).getBounds().getRight(), (int) std::ceil (frequencyToX01 (1000.0f) * 570.0f + 10.0f));

    // A band more: the tabs move at the next tick, the new one at the right.
    setPlain (globalBandCountId, 4.0f);
    guitest::tick (*editor);
    EXPECT_LT (tabs.getTab (3).getX(), 550);
    EXPECT_EQ (tabs.getTab (3).getRight(), 580);
}

TEST_F (Editor, TwoEditorsShareTheFftThreadUntilTheLastCloses)
{
    auto first = open();
    BrisalAudioProcessor otherProcessor;
    std::unique_ptr<juce::AudioProcessorEditor> second (otherProcessor.createEditorIfNeeded());
    ASSERT_NE (second, nullptr);

    auto* thread = SpectrumAnalyzerTimeSliceThread::getInstanceWithoutCreating();
    ASSERT_NE (thread, nullptr);
    EXPECT_EQ (thread->getNumClients(), 2);
    first.reset();
    EXPECT_EQ (SpectrumAnalyzerTimeSliceThread::getInstanceWithoutCreating(), thread);
    EXPECT_EQ (thread->getNumClients(), 1);
    second.reset();
    EXPECT_EQ (SpectrumAnalyzerTimeSliceThread::getInstanceWithoutCreating(), nullptr);

    // A reopened editor starts a new one.
    auto third = open();
    EXPECT_NE (SpectrumAnalyzerTimeSliceThread::getInstanceWithoutCreating(), nullptr);
}
} // namespace

namespace
{
TEST_F (Editor, TheKeptPictureOfThePageFollowsHostChangesWithinATick)
{
    // The page is drawn through its kept picture when the editor paints;
    // what the host changes must still show at the next paint.
    const auto editor = open();
    guitest::tick (*editor);
    const auto muteFill = [&editor] { return widgettest::render (*editor).getPixelAt (115, 230); };
    EXPECT_NE (muteFill(), juce::Colour (0xffffffff));

    setPlain (getBandParamIds (0).mute, 1.0f);
    guitest::tick (*editor);
    EXPECT_EQ (muteFill(), juce::Colour (0xffffffff)) << "mute shows filled";

    // A section switched off draws its knobs grey at once: the Pan knob's
    // value arc (centre (562, 282), radius 29) left of its centre.
    pagetest::settleAnimations (*editor);
    const auto panArc = [&editor] { return widgettest::render (*editor).getPixelAt (534, 282); };
    EXPECT_GT (panArc().getSaturation(), 0.3f) << panArc().toDisplayString (true);
    setPlain (getBandParamIds (0).midSideEnable, 0.0f);
    guitest::tick (*editor);
    EXPECT_LT (panArc().getSaturation(), 0.05f) << panArc().toDisplayString (true);
}
} // namespace
