/* The argument of the plug-in's process call. */
#pragma once

#include "audio-buffer.h"
#include "events.h"
#include "macros.h"

#include <stdint.h>

CLAP_EXTERN_C_BEGIN

enum {
    /* Processing failed; the output buffers must be discarded. */
    CLAP_PROCESS_ERROR = 0,
    /* Processing succeeded; keep calling process. */
    CLAP_PROCESS_CONTINUE = 1,
    /* Processing succeeded; process may stop while the input is quiet. */
    CLAP_PROCESS_CONTINUE_IF_NOT_QUIET = 2,
    /* Continue while the plug-in's tail (clap.tail) lasts. */
    CLAP_PROCESS_TAIL = 3,
    /* Processing may sleep until the next event or non-quiet input. */
    CLAP_PROCESS_SLEEP = 4,
};
typedef int32_t clap_process_status;

typedef struct clap_process {
    /* Sample counter that runs steadily across blocks, or -1 when not available. */
    int64_t steady_time;
    uint32_t frames_count;
    /* Null when the plug-in is not part of a timeline. */
    const clap_event_transport_t *transport;
    const clap_audio_buffer_t *audio_inputs;
    clap_audio_buffer_t *audio_outputs;
    uint32_t audio_inputs_count;
    uint32_t audio_outputs_count;
    const clap_input_events_t *in_events;
    const clap_output_events_t *out_events;
} clap_process_t;

CLAP_EXTERN_C_END
