#!/usr/bin/env bash
# Builds the 64-bit Windows module Quillane.clap and the Windows test binaries
# with MinGW-w64 (Release, Ninja, warnings as errors), after preparing the
# dependencies with scripts/windows-deps.sh. The tests then run through wine64:
#
#   scripts/build-windows.sh
#   scripts/windows-tests.sh --output-on-failure -j8
#
# The editor's window tests and the widget tests that open windows need an X
# display in $DISPLAY (Xvfb will do); without one they are skipped, or fail
# where QUILLANE_REQUIRE_DISPLAY=1 (as scripts/test.sh sets it).
#
#   QUILLANE_WINDOWS_BUILD  build folder (default: <repo>/build-win)
#   QUILLANE_JOBS           parallel jobs (default: 8)
#   QUILLANE_MINGW_DEPS     dependency cache (see scripts/mingw-deps-folder.sh)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUILLANE_WINDOWS_BUILD:-$repo/build-win}
jobs=${QUILLANE_JOBS:-8}
export QUILLANE_JOBS=$jobs
# The dependencies and the toolchain file read the same cache folder.
QUILLANE_MINGW_DEPS=$("$repo/scripts/mingw-deps-folder.sh")
export QUILLANE_MINGW_DEPS
# Clones in other folders share the compiler cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$repo}
# JUCE's juce_core reads __DATE__ and __TIME__ (for a function the plug-in
# never calls): without this every build compiles it again, the longest
# compile of all, which everything else links against.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}time_macros

"$repo/scripts/windows-deps.sh"

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLANE_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake"
cmake --build "$build" -j "$jobs"

# A new wine prefix takes several seconds to set up; do it here, so that the
# first test (or the listing of its cases) does not spend its time limit on it.
cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
wine64=$(cache_value QUILLANE_WINE64)
wineprefix=$(cache_value QUILLANE_WINEPREFIX)
if [[ -n $wine64 && ! -f $wineprefix/system.reg ]]; then
    echo "build-windows: setting up the wine prefix $wineprefix"
    WINEPREFIX=$wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= \
        "$wine64" wineboot --init </dev/null >/dev/null 2>&1
    WINEPREFIX=$wineprefix "$(dirname "$wine64")/wineserver64" -w
fi
echo "build-windows: built in $build"
