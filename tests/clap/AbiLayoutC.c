/* The ABI headers compiled as C: the same layout checks as the C++ test. */
#include "tests/clap/AbiLayoutChecks.h"

/* Keeps the translation unit non-empty on targets without layout checks. */
int quillaneAbiLayoutCheckedInC (void)
{
    return clap_version_is_compatible (CLAP_VERSION);
}
