/* The host as the plug-in sees it. */
#pragma once

#include "macros.h"
#include "version.h"

CLAP_EXTERN_C_BEGIN

typedef struct clap_host {
    clap_version_t clap_version;
    void *host_data; /* reserved for the host */

    const char *name;    /* required */
    const char *vendor;  /* optional */
    const char *url;     /* optional */
    const char *version; /* required */

    /* Null when the host does not offer the extension. [thread-safe] */
    const void *(CLAP_ABI *get_extension)(const struct clap_host *host, const char *extension_id);
    /* Asks for deactivate and activate again. [thread-safe] */
    void(CLAP_ABI *request_restart)(const struct clap_host *host);
    /* Asks for activation and processing. [thread-safe] */
    void(CLAP_ABI *request_process)(const struct clap_host *host);
    /* Asks for a call to the plug-in's on_main_thread. [thread-safe] */
    void(CLAP_ABI *request_callback)(const struct clap_host *host);
} clap_host_t;

CLAP_EXTERN_C_END
