/* Information about the track the plug-in sits on. */
#pragma once

#include "clap/abi/color.h"
#include "clap/abi/host.h"
#include "clap/abi/macros.h"
#include "clap/abi/plugin.h"
#include "clap/abi/string-sizes.h"

#include <stdbool.h>
#include <stdint.h>

CLAP_EXTERN_C_BEGIN

static const CLAP_CONSTEXPR char CLAP_EXT_TRACK_INFO[] = "clap.track-info/1";
/* The id used before the extension was final; hosts may still offer it. */
static const CLAP_CONSTEXPR char CLAP_EXT_TRACK_INFO_COMPAT[] = "clap.track-info.draft/1";

enum {
    CLAP_TRACK_INFO_HAS_TRACK_NAME = 1 << 0,
    CLAP_TRACK_INFO_HAS_TRACK_COLOR = 1 << 1,
    CLAP_TRACK_INFO_HAS_AUDIO_CHANNEL = 1 << 2,
    CLAP_TRACK_INFO_IS_FOR_RETURN_TRACK = 1 << 3,
    CLAP_TRACK_INFO_IS_FOR_BUS = 1 << 4,
    CLAP_TRACK_INFO_IS_FOR_MASTER = 1 << 5,
};

typedef struct clap_track_info {
    uint64_t flags; /* CLAP_TRACK_INFO_* */
    char name[CLAP_NAME_SIZE];
    clap_color_t color;
    int32_t audio_channel_count;
    const char *audio_port_type;
} clap_track_info_t;

typedef struct clap_plugin_track_info {
    /* The track's information changed; the plug-in asks the host again. [main-thread] */
    void(CLAP_ABI *changed)(const clap_plugin_t *plugin);
} clap_plugin_track_info_t;

typedef struct clap_host_track_info {
    /* [main-thread] */
    bool(CLAP_ABI *get)(const clap_host_t *host, clap_track_info_t *info);
} clap_host_track_info_t;

CLAP_EXTERN_C_END
