#!/usr/bin/env bash
# Builds and runs every test: the Release build, the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, the editor soak test under
# ThreadSanitizer, and the Windows module's tests under wine. Tests that need
# an X display run under Xvfb: without a working Xvfb the command fails, and
# a test that finds no display fails instead of skipping
# (QUILLANE_REQUIRE_DISPLAY=1).
#
#   QUILLANE_JOBS        parallel jobs (default: one per processor)
#   QUILLANE_MINGW_DEPS  Windows dependency cache (see scripts/mingw-deps-folder.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${QUILLANE_JOBS:-$(nproc)}
# Compiler caches are shared between clones in different folders.
export CCACHE_BASEDIR=$root
# juce_core expands __DATE__ and __TIME__; without this it never hits the cache.
export CCACHE_SLOPPINESS=time_macros

fail() {
    echo "test: $*" >&2
    exit 1
}

"$root/scripts/install-packages.sh"

# One X server for every test that opens a window, on a display number it
# picks itself and writes once it accepts connections. It must come up (within
# 30 s, and still be running then): the editor's tests would otherwise find no
# display. Without -noreset the server resets whenever its last client leaves
# and drops the connections that come in meanwhile: the display tests run one
# after another, each often its only client, so a test's first connection
# could land in the reset that the end of the one before started.
command -v Xvfb >/dev/null || fail "Xvfb is not installed (Debian's xvfb); the editor's tests need an X display"
display_file=$(mktemp)
xvfb_log=$(mktemp)
Xvfb -noreset -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$display_file" >"$xvfb_log" 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$display_file" "$xvfb_log"' EXIT
for _ in $(seq 300); do
    if [ -s "$display_file" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
display=$(tr -d '[:space:]' <"$display_file")
if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    cat "$xvfb_log" >&2
    fail "Xvfb stopped without an X display to offer; the editor's tests need one"
elif ! [[ $display =~ ^[0-9]+$ ]]; then
    cat "$xvfb_log" >&2
    fail "Xvfb gave no X display within 30 s; the editor's tests need one"
fi
export DISPLAY=:$display
# Every test that needs a display now fails rather than skips without one.
export QUILLANE_REQUIRE_DISPLAY=1

# Configures the build folder $1 with the CMake options after $2 and builds
# its target $2 ("all" for everything). Every build treats warnings as errors.
configure_and_build() {
    local dir=$1 target=$2
    shift 2
    cmake -S "$root" -B "$root/$dir" -G Ninja -DQUILLANE_WERROR=ON "$@"
    cmake --build "$root/$dir" -j "$jobs" --target "$target"
}

# A run that finds no test fails too.
ctest_options=(--output-on-failure --no-tests=error -j "$jobs")
run_tests() {
    ctest --test-dir "$root/$1" "${ctest_options[@]}" "${@:2}"
}

configure_and_build build-release all -DCMAKE_BUILD_TYPE=Release
run_tests build-release

configure_and_build build-asan all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLANE_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_tests build-asan

configure_and_build build-tsan quillane_clap_gui_soak_tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLANE_TSAN=ON
TSAN_OPTIONS=halt_on_error=1 run_tests build-tsan -R GuiSoak

# The Windows dependencies are kept between runs, in the folder that
# scripts/mingw-deps-folder.sh chooses.
QUILLANE_JOBS=$jobs "$root/scripts/build-windows.sh"
"$root/scripts/windows-tests.sh" "${ctest_options[@]}"
