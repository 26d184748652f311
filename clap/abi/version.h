/* ABI version carried by the entry, the descriptors and the host. */
#pragma once

#include "macros.h"

#include <stdbool.h>
#include <stdint.h>

CLAP_EXTERN_C_BEGIN

typedef struct clap_version {
    uint32_t major;
    uint32_t minor;
    uint32_t revision;
} clap_version_t;

#define CLAP_VERSION_MAJOR 1
#define CLAP_VERSION_MINOR 2
#define CLAP_VERSION_REVISION 0

#define CLAP_VERSION_INIT                                                                          \
    { (uint32_t)CLAP_VERSION_MAJOR, (uint32_t)CLAP_VERSION_MINOR, (uint32_t)CLAP_VERSION_REVISION }

#define CLAP_VERSION_LT(maj, min, rev)                                                             \
    ((CLAP_VERSION_MAJOR < (maj))                                                                  \
     || ((maj) == CLAP_VERSION_MAJOR && CLAP_VERSION_MINOR < (min))                                \
     || ((maj) == CLAP_VERSION_MAJOR && (min) == CLAP_VERSION_MINOR && CLAP_VERSION_REVISION < (rev)))
#define CLAP_VERSION_EQ(maj, min, rev)                                                             \
    (((maj) == CLAP_VERSION_MAJOR) && ((min) == CLAP_VERSION_MINOR) && ((rev) == CLAP_VERSION_REVISION))
#define CLAP_VERSION_GE(maj, min, rev) (!CLAP_VERSION_LT(maj, min, rev))

static const CLAP_CONSTEXPR clap_version_t CLAP_VERSION = CLAP_VERSION_INIT;

/* Versions 0.x were development versions and are not compatible with 1.x. */
static inline bool clap_version_is_compatible(const clap_version_t v)
{
    return v.major >= 1;
}

CLAP_EXTERN_C_END
