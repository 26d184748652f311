#!/usr/bin/env bash
# Builds and runs every test: the Release build, the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, the editor soak test under
# ThreadSanitizer, and the Windows module's tests under wine. Tests that need
# an X display run under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# Compiler caches are shared between clones in different folders.
export CCACHE_BASEDIR=$root
# juce_core expands __DATE__ and __TIME__; without this it never hits the cache.
export CCACHE_SLOPPINESS=time_macros

"$root/scripts/install-packages.sh"

# Every build treats warnings as errors.
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$root" -B "$root/$dir" -G Ninja -DQUILLANE_WERROR=ON "$@"
    cmake --build "$root/$dir" -j "$jobs"
}

# One X server for every test that opens a window, on a display number it
# picks itself.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
export DISPLAY=:$(tr -d '[:space:]' <"$display_file")

configure_and_build build-release -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$root/build-release" --output-on-failure -j "$jobs"

configure_and_build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLANE_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLANE_TSAN=ON -DQUILLANE_WERROR=ON
cmake --build "$root/build-tsan" -j "$jobs" --target quillane_clap_gui_soak_tests
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$root/build-tsan" --output-on-failure -R GuiSoak

# The Windows dependencies are kept between runs, in the folder that
# scripts/mingw-deps-folder.sh chooses.
QUILLANE_JOBS=$jobs "$root/scripts/build-windows.sh"
ctest --test-dir "$root/build-win" --output-on-failure -j "$jobs"
