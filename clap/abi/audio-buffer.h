/* One audio port's channels for one process call. */
#pragma once

#include <stdint.h>

/* Either data32 or data64 is set, as the port was activated.
 * Bit n of constant_mask tells that every sample of channel n equals its first sample. */
typedef struct clap_audio_buffer {
    float **data32;
    double **data64;
    uint32_t channel_count;
    uint32_t latency;
    uint64_t constant_mask;
} clap_audio_buffer_t;
