/* The length of the output that follows silent input, in samples. */
#pragma once

#include "clap/abi/host.h"
#include "clap/abi/macros.h"
#include "clap/abi/plugin.h"

#include <stdint.h>

CLAP_EXTERN_C_BEGIN

static const CLAP_CONSTEXPR char CLAP_EXT_TAIL[] = "clap.tail";

typedef struct clap_plugin_tail {
    /* INT32_MAX or more for an endless tail. [main-thread, audio-thread] */
    uint32_t(CLAP_ABI *get)(const clap_plugin_t *plugin);
} clap_plugin_tail_t;

typedef struct clap_host_tail {
    /* [audio-thread] */
    void(CLAP_ABI *changed)(const clap_host_t *host);
} clap_host_tail_t;

CLAP_EXTERN_C_END
