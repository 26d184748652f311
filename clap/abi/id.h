/* Identifiers of parameters, ports, timers and notes. */
#pragma once

#include "macros.h"

#include <stdint.h>

typedef uint32_t clap_id;

static const CLAP_CONSTEXPR clap_id CLAP_INVALID_ID = UINT32_MAX;
