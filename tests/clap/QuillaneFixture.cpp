/*
 * Loads the plug-in module once for the test program and gives each test a host and an instance of
 * its own. SetUp goes through quillaneModule(), which sets up the temporary user profile before it
 * loads the module. The other helpers work on that instance, and those that process audio need
 * activate() to have run first.
 */
#include "tests/clap/QuillaneFixture.h"

#include "tests/support/TemporaryUserProfile.h"

namespace quillane::test
{
namespace
{
/** The plug-in writes its program folder and settings below the user's
    folders: the tests give it a user folder of their own. */
void useTemporaryUserProfile()
{
    static const testsupport::TemporaryUserProfile profile;
}
} // namespace

const ClapModule& quillaneModule()
{
    static const ClapModule module = [] {
        // The profile is finished before the module, so at exit it is also destroyed after it.
        useTemporaryUserProfile();
        return ClapModule (QUILLANE_CLAP_PATH);
    }();
    return module;
}

void QuillaneTest::SetUp()
{
    ASSERT_TRUE (quillaneModule().loaded()) << quillaneModule().error();
    host = std::make_unique<TestHost>();
    plugin = std::make_unique<PluginInstance> (quillaneModule(), *host, pluginId, createdOn);
    ASSERT_TRUE (plugin->valid()) << plugin->error();
}

void QuillaneTest::activate (double sampleRate, std::uint32_t maxFrames)
{
    ASSERT_TRUE (plugin->activate (sampleRate, 1, maxFrames));
    ASSERT_TRUE (plugin->startProcessing());
}

void QuillaneTest::setParameter (const std::string& identifier, double normalisedValue)
{
    InputEventList events;
    events.addParamValue (0, parameterId (identifier), normalisedValue);
    // One silent frame is enough to carry an event at offset 0.
    ChannelBuffers silence (2, 1);
    processInPlace (silence, 1, &events);
}

void QuillaneTest::processInPlace (ChannelBuffers& audio, std::uint32_t frames, const InputEventList* events)
{
    ASSERT_EQ (plugin->process (audio.pointers(), audio.pointers(), frames, events), CLAP_PROCESS_CONTINUE);
}

double QuillaneTest::parameterValue (const std::string& identifier) const
{
    const auto value = plugin->paramValue (parameterId (identifier));
    EXPECT_TRUE (value.has_value()) << identifier;
    // Normalised values run from 0 to 1, so -1 cannot pass for a real one.
    return value.value_or (-1.0);
}
} // namespace quillane::test
