#!/usr/bin/env bash
# Builds and runs every test: the Release build, the AddressSanitizer and
# UndefinedBehaviorSanitizer build, and the tests that need an X display
# under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install-packages.sh"

configure_and_build() {
    local dir=$1
    shift
    cmake -S "$root" -B "$root/$dir" -G Ninja "$@"
    cmake --build "$root/$dir" -j "$jobs"
}

# One X server for every test that opens a window.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
export DISPLAY=$display

configure_and_build build-release -DCMAKE_BUILD_TYPE=Release
configure_and_build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLANE_SANITIZE=ON

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$root/build-release" --output-on-failure -j "$jobs"
ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
