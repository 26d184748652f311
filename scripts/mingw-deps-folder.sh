#!/usr/bin/env bash
# Prints the folder that caches the Windows build's dependencies, the one
# choice that scripts/windows-deps.sh, scripts/build-windows.sh,
# scripts/test.sh and cmake/mingw-w64.cmake share: $QUILLANE_MINGW_DEPS when
# it is set; otherwise /var/cache/quillane/mingw where this user may write
# there (root in CI, so every clone shares the libraries), else the user's own
# cache folder.
set -euo pipefail

if [[ -n ${QUILLANE_MINGW_DEPS:-} ]]; then
    echo "$QUILLANE_MINGW_DEPS"
elif mkdir -p /var/cache/quillane/mingw 2>/dev/null && [[ -w /var/cache/quillane/mingw ]]; then
    echo /var/cache/quillane/mingw
else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/quillane/mingw"
fi
