#include "tests/clap/QuillaneFixture.h"

#include "tests/host/CountingAllocator.h"
#include "tests/host/MemoryStreams.h"

#include <functional>
#include <memory>

// The host calls C functions: a C++ exception must never come out of one.
// With every allocation failing, each entry point that needs memory answers
// as the call defines a failure, and the instance works again afterwards.
namespace quillane::test
{
namespace
{
using OutOfMemory = QuillaneTest;

TEST_F (OutOfMemory, EveryEntryPointAnswersItsFailureInsteadOfThrowing)
{
    if (! ScopedAllocationCounter::coversLoadedModules())
        GTEST_SKIP() << "this platform cannot make the loaded module's allocations fail";

    const auto* factory = quillaneModule().factory();
    const auto* params = plugin->params();
    const auto* state = plugin->state();
    const auto* gui = plugin->gui();
    const auto* p = plugin->plugin();
    ASSERT_TRUE (factory != nullptr && params != nullptr && state != nullptr && gui != nullptr);
    const auto savedState = plugin->saveState().value();
    const auto mix = parameterId ("global_mix");

    // What the test needs for a call is made before the call, so that only
    // the plug-in's own allocations fail.
    std::unique_ptr<MemoryInputStream> input;
    struct Case
    {
        const char* entryPoint;
        std::function<bool()> call; // true for the call's success answer
        std::function<void()> undo = [] {};
        std::function<void()> prepare = [] {};
    };
    const Case cases[] {
        { "plugin_factory.create_plugin",
          [&] {
              const auto* created = factory->create_plugin (factory, host->clapHost(), pluginId);
              if (created != nullptr)
                  created->destroy (created);
              return created != nullptr;
          } },
        { "plugin.activate", [&] { return p->activate (p, 48000.0, 1, 512); }, [&] { p->deactivate (p); } },
        { "state.save",
          [&] {
              MemoryOutputStream stream;
              return state->save (p, stream.clapStream());
          } },
        { "state.load", [&] { return state->load (p, input->clapStream()); }, [] {},
          [&] { input = std::make_unique<MemoryInputStream> (savedState); } },
        { "params.get_info",
          [&] {
              clap_param_info_t info {};
              return params->get_info (p, 0, &info);
          } },
        { "params.value_to_text",
          [&] {
              char text[64] {};
              return params->value_to_text (p, mix, 0.5, text, sizeof (text));
          } },
        { "params.text_to_value",
          [&] {
              double value = 0.0;
              return params->text_to_value (p, mix, "0.5", &value);
          } },
        { "gui.create", [&] { return gui->create (p, CLAP_WINDOW_API_X11, false); }, [&] { gui->destroy (p); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.entryPoint);
        c.prepare();
        // Nothing that reports may run while allocations fail.
        bool answer = true, threw = false;
        std::size_t refusals = 0;
        {
            const ScopedAllocationFailure failure;
            try
            {
                answer = c.call();
            }
            catch (...)
            {
                threw = true;
            }
            refusals = failure.refusals();
        }
        EXPECT_FALSE (threw) << "an exception left the entry point";
        EXPECT_FALSE (answer);
        EXPECT_GT (refusals, 0u) << "the call needed no memory, so this case shows nothing";
        c.prepare();
        EXPECT_TRUE (c.call()) << "the instance no longer works after running out of memory";
        c.undo();
    }
}
} // namespace
} // namespace quillane::test
