// The parameter's own listeners, told asynchronously on the message thread:
// listeners that remove or add others while a notification runs.

#include "CoreTestSupport.h"

#include "core/BrisalAudioProcessor.h"
#include "core/ParameterIds.h"

#include <functional>
#include <string>
#include <vector>

namespace juce
{
// JUCE's own dispatch step (its Linux plug-in client pumps the queue with it).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
struct NamedListener : gin::Parameter::ParameterListener
{
    NamedListener (std::string name_, std::vector<std::string>& log_) : name (std::move (name_)), log (log_) {}

    void parameterUpdated (gin::Parameter*) override
    {
        log.push_back (name);
        if (reaction)
            reaction();
    }

    std::string name;
    std::vector<std::string>& log;
    std::function<void()> reaction;
};

class ParameterListeners : public coretest::CoreTest
{
protected:
    /** Changes the value and delivers the notification that follows. */
    std::vector<std::string> notify (float plainValue)
    {
        log.clear();
        parameter.setPlainValue (plainValue);
        processor.dispatchParameterNotifications();
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
        return log;
    }

    BrisalAudioProcessor processor;
    gin::Parameter& parameter = *processor.parameterManager.getParameter (globalMixId);
    std::vector<std::string> log;
};

TEST_F (ParameterListeners, ARunTellsWhoWasListeningWhenItStartedOnceEach)
{
    NamedListener first ("first", log), remover ("remover", log), removed ("removed", log), leaver ("leaver", log),
        late ("late", log);

    // The remover takes out the listener after it and adds one (twice, which
    // registers it once); the leaver removes itself.
    remover.reaction = [&] {
        parameter.removeListener (&removed);
        parameter.addListener (&late);
        parameter.addListener (&late);
    };
    leaver.reaction = [&] { parameter.removeListener (&leaver); };
    for (auto* listener : { &first, &remover, &removed, &leaver })
        parameter.addListener (listener);
    parameter.addListener (&first);

    EXPECT_EQ (notify (0.25f), (std::vector<std::string> { "first", "remover", "leaver" }));
    EXPECT_EQ (notify (0.5f), (std::vector<std::string> { "first", "remover", "late" }));

    for (auto* listener : { &first, &remover, &late })
        parameter.removeListener (listener);
    EXPECT_TRUE (notify (0.75f).empty());
}
} // namespace
