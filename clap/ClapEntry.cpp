// The module's only export: the CLAP entry with the factory of its one plug-in.
#include "clap/ClapPlugin.h"
#include "clap/EntryPointGuard.h"
#include "core/BrisalAudioProcessor.h"
#include "core/PluginIdentity.h"

#include <cstring>

namespace
{
const char* const features[] { CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, nullptr };

const clap_plugin_descriptor_t descriptor {
    CLAP_VERSION_INIT,
    pluginIdentity::clapId,
    pluginIdentity::name,
    pluginIdentity::vendor,
    pluginIdentity::url,
    "",
    "",
    pluginIdentity::version,
    "Quillane",
    features,
};

const clap_plugin_t* createPlugin (const clap_plugin_factory_t*, const clap_host_t* host, const char* pluginId)
{
    if (host == nullptr || pluginId == nullptr || std::strcmp (pluginId, descriptor.id) != 0
        || ! clap_version_is_compatible (host->clap_version))
        return nullptr;

    // JUCE is kept from stopping while the processor is built (on whatever
    // thread the host creates it); the plug-in then holds it alive itself and
    // starts it in init. A creation that fails creates nothing.
    return guarded ([host] {
        const ScopedJuceLifetime juceDuringCreation;
        auto* plugin = new ClapPlugin (*host, descriptor, std::make_unique<BrisalAudioProcessor>());
        return plugin->getClapPlugin();
    });
}

const clap_plugin_factory_t factory {
    [] (const clap_plugin_factory_t*) -> uint32_t { return 1; },
    [] (const clap_plugin_factory_t*, uint32_t index) { return index == 0 ? &descriptor : nullptr; },
    createPlugin,
};

bool entryInit (const char*)
{
    return true;
}

void entryDeinit() {}

const void* entryGetFactory (const char* factoryId)
{
    return factoryId != nullptr && std::strcmp (factoryId, CLAP_PLUGIN_FACTORY_ID) == 0 ? &factory : nullptr;
}
} // namespace

extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry {
    CLAP_VERSION_INIT,
    entryInit,
    entryDeinit,
    entryGetFactory,
};
