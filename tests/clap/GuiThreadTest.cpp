#include "tests/clap/EditorFixture.h"
#include "tests/clap/EditorPixels.h"

#include <chrono>
#include <vector>

// Instances created on threads other than the host's main thread, as CLAP
// allows: init, the editor and every click still run on the main thread (the
// test's), and the host hears of every gesture made there.
namespace quillane::test
{
namespace
{
/** The editor of the module's first instance, which the factory created on
    a thread of its own that has ended since. */
class GuiOfAnInstanceCreatedElsewhere : public EmbeddedGui
{
protected:
    GuiOfAnInstanceCreatedElsewhere() { createdOn = PluginInstance::CreatedOn::threadOfItsOwn; }

    /** A click on the global switch reaches the instance's host as one
        gesture around the new value. */
    void expectAClickOnTheSwitchToSend (PluginInstance& instance, double value)
    {
        click (at::globalSwitch);
        const auto sent = processAndCollect (instance, "global_enable");
        EXPECT_EQ (sent.begins, 1);
        EXPECT_EQ (sent.ends, 1);
        EXPECT_EQ (sent.values, std::vector<double> { value });
    }
};

TEST_F (GuiOfAnInstanceCreatedElsewhere, SendsEveryGestureAndFollowsTheHost)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow());
    const auto on = look();
    expectAClickOnTheSwitchToSend (*plugin, 0.0);
    pump (std::chrono::milliseconds (500));
    EXPECT_NE (switchArea (look()), switchArea (on)) << "the switch shows the click";
    expectAClickOnTheSwitchToSend (*plugin, 1.0);
    expectTheSwitchToShowTheHostSwitchingOff (on);
}

TEST_F (GuiOfAnInstanceCreatedElsewhere, AnotherInstanceCreatedOnYetAnotherThreadSendsItsOwnGestures)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow());

    // Created while the first editor is open, and shown in a window of its
    // own, which takes the clicks while it is open.
    {
        TestHost otherHost;
        PluginInstance other (quillaneModule(), otherHost, pluginId, PluginInstance::CreatedOn::threadOfItsOwn);
        ASSERT_TRUE (other.valid()) << other.error();
        ASSERT_TRUE (other.activate (48000.0, 1, 512));
        ASSERT_TRUE (other.startProcessing());
        clap_window_t window {};
        ASSERT_NO_FATAL_FAILURE (showAnotherEditor (other, window));
        pump (std::chrono::milliseconds (1500));

        expectAClickOnTheSwitchToSend (other, 0.0);
        EXPECT_EQ (processAndCollect ("global_enable").values, std::vector<double> {}) << "the first heard nothing";

        other.gui()->destroy (other.plugin());
        session.destroyWindow (window);
    }

    pump (std::chrono::milliseconds (300));
    expectAClickOnTheSwitchToSend (*plugin, 0.0);
}
} // namespace
} // namespace quillane::test
