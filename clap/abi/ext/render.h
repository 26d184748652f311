/* Real-time or offline rendering. */
#pragma once

#include "clap/abi/macros.h"
#include "clap/abi/plugin.h"

#include <stdbool.h>
#include <stdint.h>

CLAP_EXTERN_C_BEGIN

static const CLAP_CONSTEXPR char CLAP_EXT_RENDER[] = "clap.render";

enum {
    /* Default: processing must keep up with real time. */
    CLAP_RENDER_REALTIME = 0,
    /* Processing may take as long as it needs. */
    CLAP_RENDER_OFFLINE = 1,
};
typedef int32_t clap_plugin_render_mode;

typedef struct clap_plugin_render {
    /* True when the plug-in can only run in real time (e.g. it drives external hardware). [main-thread] */
    bool(CLAP_ABI *has_hard_realtime_requirement)(const clap_plugin_t *plugin);
    /* [main-thread] */
    bool(CLAP_ABI *set)(const clap_plugin_t *plugin, clap_plugin_render_mode mode);
} clap_plugin_render_t;

CLAP_EXTERN_C_END
