#!/usr/bin/env bash
# Runs the Windows module's tests under wine: ctest in the Windows build folder
# (scripts/build-windows.sh makes it) with the arguments given, e.g.
#
#   scripts/windows-tests.sh --output-on-failure -j8
#
# Wine starts its services (services.exe, winedevice, rpcss and others) with
# the first program it runs, and they inherit that program's output. Started
# by a test, they would hold the test's output open for as long as any wine
# program runs, and ctest would wait on it until the test's time-out. So they
# start here first, from a program whose output goes nowhere, under a wine
# server that stays up until the tests are done.
#
#   QUILLANE_WINDOWS_BUILD  build folder (default: <repo>/build-win)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUILLANE_WINDOWS_BUILD:-$repo/build-win}

cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
wine64=$(cache_value QUILLANE_WINE64)
if [ -z "$wine64" ]; then
    echo "windows-tests: the build in $build found no wine64 to run its tests with" >&2
    exit 1
fi
export WINEPREFIX
WINEPREFIX=$(cache_value QUILLANE_WINEPREFIX)
wineserver=$(dirname "$wine64")/wineserver64

"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= "$wine64" wineboot </dev/null >/dev/null 2>&1

ctest --test-dir "$build" "$@"
