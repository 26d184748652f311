/* The module's only export, clap_entry. */
#pragma once

#include "macros.h"
#include "version.h"

#include <stdbool.h>

CLAP_EXTERN_C_BEGIN

typedef struct clap_plugin_entry {
    clap_version_t clap_version;

    /* Called once after loading, with the module's path; false makes the host unload it. */
    bool(CLAP_ABI *init)(const char *plugin_path);
    /* Called once before unloading. */
    void(CLAP_ABI *deinit)(void);
    /* The factory with that id, or null. [thread-safe] */
    const void *(CLAP_ABI *get_factory)(const char *factory_id);
} clap_plugin_entry_t;

CLAP_EXPORT extern const clap_plugin_entry_t clap_entry;

CLAP_EXTERN_C_END
