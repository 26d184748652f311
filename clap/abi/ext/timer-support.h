/* Timers that the host runs on the main thread for the plug-in. */
#pragma once

#include "clap/abi/host.h"
#include "clap/abi/id.h"
#include "clap/abi/macros.h"
#include "clap/abi/plugin.h"

#include <stdbool.h>
#include <stdint.h>

CLAP_EXTERN_C_BEGIN

static const CLAP_CONSTEXPR char CLAP_EXT_TIMER_SUPPORT[] = "clap.timer-support";

typedef struct clap_plugin_timer_support {
    /* [main-thread] */
    void(CLAP_ABI *on_timer)(const clap_plugin_t *plugin, clap_id timer_id);
} clap_plugin_timer_support_t;

typedef struct clap_host_timer_support {
    /* The host may pick another period. [main-thread] */
    bool(CLAP_ABI *register_timer)(const clap_host_t *host, uint32_t period_ms, clap_id *timer_id);
    /* [main-thread] */
    bool(CLAP_ABI *unregister_timer)(const clap_host_t *host, clap_id timer_id);
} clap_host_timer_support_t;

CLAP_EXTERN_C_END
