/* Lets the host switch single audio ports on and off. */
#pragma once

#include "clap/abi/macros.h"
#include "clap/abi/plugin.h"

#include <stdbool.h>
#include <stdint.h>

CLAP_EXTERN_C_BEGIN

static const CLAP_CONSTEXPR char CLAP_EXT_AUDIO_PORTS_ACTIVATION[] = "clap.audio-ports-activation/2";
/* The id used before the extension was final; hosts may still ask for it. */
static const CLAP_CONSTEXPR char CLAP_EXT_AUDIO_PORTS_ACTIVATION_COMPAT[] = "clap.audio-ports-activation/draft-2";

typedef struct clap_plugin_audio_ports_activation {
    /* [main-thread] */
    bool(CLAP_ABI *can_activate_while_processing)(const clap_plugin_t *plugin);
    /* sample_size is 32, 64, or 0 for no preference.
     * [active ? audio-thread : main-thread] */
    bool(CLAP_ABI *set_active)(const clap_plugin_t *plugin,
                               bool is_input,
                               uint32_t port_index,
                               bool is_active,
                               uint32_t sample_size);
} clap_plugin_audio_ports_activation_t;

CLAP_EXTERN_C_END
