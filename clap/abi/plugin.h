/* The plug-in's descriptor and instance. */
#pragma once

#include "host.h"
#include "macros.h"
#include "process.h"
#include "version.h"

#include <stdbool.h>
#include <stdint.h>

CLAP_EXTERN_C_BEGIN

typedef struct clap_plugin_descriptor {
    clap_version_t clap_version;

    const char *id;          /* required, reverse-domain style */
    const char *name;        /* required */
    const char *vendor;      /* optional */
    const char *url;         /* optional */
    const char *manual_url;  /* optional */
    const char *support_url; /* optional */
    const char *version;     /* optional */
    const char *description; /* optional */

    /* Null-terminated list of feature strings (plugin-features.h). */
    const char *const *features;
} clap_plugin_descriptor_t;

typedef struct clap_plugin {
    const clap_plugin_descriptor_t *desc;
    void *plugin_data; /* reserved for the plug-in */

    /* [main-thread] */
    bool(CLAP_ABI *init)(const struct clap_plugin *plugin);
    /* Frees the instance, deactivated first if needed. [main-thread] */
    void(CLAP_ABI *destroy)(const struct clap_plugin *plugin);
    /* [main-thread & !active] */
    bool(CLAP_ABI *activate)(const struct clap_plugin *plugin,
                             double sample_rate,
                             uint32_t min_frames_count,
                             uint32_t max_frames_count);
    /* [main-thread & active] */
    void(CLAP_ABI *deactivate)(const struct clap_plugin *plugin);
    /* [audio-thread & active & !processing] */
    bool(CLAP_ABI *start_processing)(const struct clap_plugin *plugin);
    /* [audio-thread & active & processing] */
    void(CLAP_ABI *stop_processing)(const struct clap_plugin *plugin);
    /* Clears buffers and envelopes. [audio-thread & active] */
    void(CLAP_ABI *reset)(const struct clap_plugin *plugin);
    /* [audio-thread & active & processing] */
    clap_process_status(CLAP_ABI *process)(const struct clap_plugin *plugin, const clap_process_t *process);
    /* Null when the plug-in does not offer the extension. [thread-safe] */
    const void *(CLAP_ABI *get_extension)(const struct clap_plugin *plugin, const char *id);
    /* Answers the host's request_callback. [main-thread] */
    void(CLAP_ABI *on_main_thread)(const struct clap_plugin *plugin);
} clap_plugin_t;

CLAP_EXTERN_C_END
