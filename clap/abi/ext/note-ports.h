/* The plug-in's note (MIDI) ports. */
#pragma once

#include "clap/abi/host.h"
#include "clap/abi/id.h"
#include "clap/abi/macros.h"
#include "clap/abi/plugin.h"
#include "clap/abi/string-sizes.h"

#include <stdbool.h>
#include <stdint.h>

CLAP_EXTERN_C_BEGIN

static const CLAP_CONSTEXPR char CLAP_EXT_NOTE_PORTS[] = "clap.note-ports";

enum clap_note_dialect {
    CLAP_NOTE_DIALECT_CLAP = 1 << 0,
    CLAP_NOTE_DIALECT_MIDI = 1 << 1,
    CLAP_NOTE_DIALECT_MIDI_MPE = 1 << 2,
    CLAP_NOTE_DIALECT_MIDI2 = 1 << 3,
};

typedef struct clap_note_port_info {
    clap_id id;
    uint32_t supported_dialects; /* clap_note_dialect bits */
    uint32_t preferred_dialect;  /* one clap_note_dialect */
    char name[CLAP_NAME_SIZE];
} clap_note_port_info_t;

typedef struct clap_plugin_note_ports {
    /* [main-thread] */
    uint32_t(CLAP_ABI *count)(const clap_plugin_t *plugin, bool is_input);
    /* [main-thread] */
    bool(CLAP_ABI *get)(const clap_plugin_t *plugin, uint32_t index, bool is_input, clap_note_port_info_t *info);
} clap_plugin_note_ports_t;

enum {
    /* Ports changed; needs the plug-in deactivated. */
    CLAP_NOTE_PORTS_RESCAN_ALL = 1 << 0,
    CLAP_NOTE_PORTS_RESCAN_NAMES = 1 << 1,
};

typedef struct clap_host_note_ports {
    /* clap_note_dialect bits. [main-thread] */
    uint32_t(CLAP_ABI *supported_dialects)(const clap_host_t *host);
    /* [main-thread] */
    void(CLAP_ABI *rescan)(const clap_host_t *host, uint32_t flags);
} clap_host_note_ports_t;

CLAP_EXTERN_C_END
