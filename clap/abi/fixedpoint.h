/* Fixed-point musical and real time: value = round(FACTOR * x). */
#pragma once

#include "macros.h"

#include <stdint.h>

static const CLAP_CONSTEXPR int64_t CLAP_BEATTIME_FACTOR = 1LL << 31;
static const CLAP_CONSTEXPR int64_t CLAP_SECTIME_FACTOR = 1LL << 31;

typedef int64_t clap_beattime;
typedef int64_t clap_sectime;
