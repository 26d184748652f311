// What the host hears of the editor's sets of a parameter: a set that
// changes nothing is dropped, except the one that must reach the host as a
// user's step held at the end of the range.

#include "CoreTestSupport.h"

#include "core/BrisalAudioProcessor.h"
#include "core/ParameterIds.h"

#include <limits>
#include <vector>

namespace
{
/** The values JUCE's listeners (the host's side among them) are told. */
struct HostSide : juce::AudioProcessorParameter::Listener
{
    explicit HostSide (gin::Parameter& parameter_) : parameter (parameter_)
    {
        // The qualified name picks JUCE's listener list; gin::Parameter has its own addListener
        // for another listener type, which would hide this one.
        parameter.juce::AudioProcessorParameter::addListener (this);
    }
    // The parameter must outlive this object. In the tests it does, as the processor belongs to
    // the fixture and the HostSide is a local.
    ~HostSide() override { parameter.juce::AudioProcessorParameter::removeListener (this); }

    void parameterValueChanged (int, float value) override { values.push_back (value); }
    void parameterGestureChanged (int, bool) override {}

    gin::Parameter& parameter;
    std::vector<float> values;
};

class ParameterHostNotification : public coretest::CoreTest
{
protected:
    BrisalAudioProcessor processor;
    gin::Parameter& count = *processor.parameterManager.getParameter (globalBandCountId);
};

TEST_F (ParameterHostNotification, OnlyTheAlwaysSetTellsTheHostOfAnUnchangedValue)
{
    // Set before the listener is attached, so this change is not among the recorded values.
    count.setPlainValue (5.0f);
    HostSide host (count);

    struct Case
    {
        const char* what;
        // A pointer to the setter lets one table drive both variants through the same checks.
        void (gin::Parameter::*set) (float);
        float requested;
        std::vector<float> heard; // normalised
        float stored;
    };
    // The cases share one parameter and run in order, each starting from the value the previous
    // one stored. The range is 1 to 5, so a plain value is heard as (value - 1) / 4: 3.2 snaps to
    // 3 and is heard as 0.5. The last case stores 1 because the one before it left 1 there; NaN
    // neither changes the value nor reaches the host.
    const Case cases[] {
        { "an equal value", &gin::Parameter::setPlainValueNotifyingHost, 5.0f, {}, 5.0f },
        { "beyond the end", &gin::Parameter::setPlainValueNotifyingHost, 6.0f, {}, 5.0f },
        { "an equal value, always told", &gin::Parameter::setPlainValueNotifyingHostAlways, 5.0f, { 1.0f }, 5.0f },
        { "beyond the end, always told", &gin::Parameter::setPlainValueNotifyingHostAlways, 6.0f, { 1.0f }, 5.0f },
        { "a new value, always told", &gin::Parameter::setPlainValueNotifyingHostAlways, 3.2f, { 0.5f }, 3.0f },
        { "below the start, always told", &gin::Parameter::setPlainValueNotifyingHostAlways, -4.0f, { 0.0f }, 1.0f },
        { "no number, always told",
          &gin::Parameter::setPlainValueNotifyingHostAlways,
          std::numeric_limits<float>::quiet_NaN(),
          {},
          1.0f },
    };
    for (const auto& c : cases)
    {
        host.values.clear();
        (count.*c.set) (c.requested);
        EXPECT_EQ (host.values, c.heard) << c.what;
        EXPECT_FLOAT_EQ (count.getPlainValue(), c.stored) << c.what;
    }
}

TEST_F (ParameterHostNotification, AnInternalParameterTellsTheHostNothingEvenWhenAlwaysTold)
{
    auto& solo = *processor.parameterManager.getParameter (globalBandSoloId);
    HostSide host (solo);
    solo.setPlainValueNotifyingHostAlways (solo.getPlainValue());
    // This set does change the value, so the silence checked below is not just that of a dropped
    // set.
    solo.setPlainValueNotifyingHostAlways (2.0f);
    EXPECT_TRUE (host.values.empty());
    EXPECT_FLOAT_EQ (solo.getPlainValue(), 2.0f);
}
} // namespace
