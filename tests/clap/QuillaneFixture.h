#pragma once

#include "tests/host/ChannelBuffers.h"
#include "tests/host/ClapModule.h"
#include "tests/host/EventLists.h"
#include "tests/host/ParameterIds.h"
#include "tests/host/PluginInstance.h"
#include "tests/host/TestHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace quillane::test
{
inline constexpr const char* pluginId = "com.zorla-audio.quillane";

/** The built module, loaded once for the whole test binary. */
const ClapModule& quillaneModule();

/** One plug-in instance in a fresh host, created and initialised. */
class QuillaneTest : public ::testing::Test
{
protected:
    void SetUp() override;

    /** Activates at the rate and maximum block size and starts processing. */
    void activate (double sampleRate = 48000.0, std::uint32_t maxFrames = 512);

    /** Sends one parameter value (normalised) in an otherwise empty block. */
    void setParameter (const std::string& identifier, double normalisedValue);

    /** Processes stereo audio in place through the plug-in. */
    void processInPlace (ChannelBuffers& audio, std::uint32_t frames, const InputEventList* events = nullptr);

    double parameterValue (const std::string& identifier) const;

    /** Where the factory creates the instance; init runs on the test's thread. */
    PluginInstance::CreatedOn createdOn = PluginInstance::CreatedOn::callingThread;
    std::unique_ptr<TestHost> host;
    std::unique_ptr<PluginInstance> plugin;
};
} // namespace quillane::test
