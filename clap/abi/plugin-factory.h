/* The factory that lists and creates the module's plug-ins. */
#pragma once

#include "host.h"
#include "macros.h"
#include "plugin.h"

#include <stdint.h>

CLAP_EXTERN_C_BEGIN

static const CLAP_CONSTEXPR char CLAP_PLUGIN_FACTORY_ID[] = "clap.plugin-factory";

/* Every method is [thread-safe]. */
typedef struct clap_plugin_factory {
    uint32_t(CLAP_ABI *get_plugin_count)(const struct clap_plugin_factory *factory);
    /* Null when index is out of range. */
    const clap_plugin_descriptor_t *(CLAP_ABI *get_plugin_descriptor)(const struct clap_plugin_factory *factory,
                                                                       uint32_t index);
    /* Null when plugin_id is unknown or the host is not compatible. The instance still needs init. */
    const clap_plugin_t *(CLAP_ABI *create_plugin)(const struct clap_plugin_factory *factory,
                                                    const clap_host_t *host,
                                                    const char *plugin_id);
} clap_plugin_factory_t;

CLAP_EXTERN_C_END
