#!/usr/bin/env bash
# Prepares what the Windows cross-build needs: Debian's MinGW-w64 toolchain,
# wine and fonts, and static MinGW builds of libpng, libjpeg-turbo, expat,
# GoogleTest and Google Benchmark made from Debian's own source packages.
#
# Everything built is cached: a run that finds every library built by the
# same recipe, toolchain and source version only checks and returns.
#
#   QUILLANE_MINGW_DEPS  cache folder (default: see scripts/mingw-deps-folder.sh);
#                        the libraries are installed into its prefix/
#                        folder, which cmake/mingw-w64.cmake reads
#   QUILLANE_JOBS        parallel build jobs (default: 8)
#   QUILLANE_DEBIAN_MIRROR  Debian archive for source packages
#                        (default: http://deb.debian.org/debian)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps=$("$repo/scripts/mingw-deps-folder.sh")
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
export QUILLANE_MINGW_DEPS=$deps
prefix=$deps/prefix
jobs=${QUILLANE_JOBS:-8}
toolchain=$repo/cmake/mingw-w64.cmake
mirror=${QUILLANE_DEBIAN_MIRROR:-http://deb.debian.org/debian}

apt_packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-tools libz-mingw-w64-dev
    wine64 fonts-dejavu-core xvfb xauth
    cmake ninja-build dpkg-dev googletest
    juce-modules-source juce-tools
)

log() { printf 'windows-deps: %s\n' "$*"; }

# Runs a command with its output in the step's log; shows the log's end if
# the command fails.
run_logged() {
    local logfile=$1
    shift
    if ! "$@" >>"$logfile" 2>&1; then
        log "failed: $*"
        tail -n 60 "$logfile" >&2
        log "full log: $logfile"
        exit 1
    fi
}

install_packages() {
    local missing=() package
    for package in "${apt_packages[@]}"; do
        if [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    [[ $(id -u) == 0 ]] || sudo=(sudo)
    log "installing ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# A private APT configuration that knows only Debian's deb-src lines, so the
# system's sources stay as they are.
apt_dir=$deps/apt
apt_lists_ready=false
private_apt() {
    APT_CONFIG=$apt_dir/apt.conf "$@"
}
prepare_private_apt() {
    $apt_lists_ready && return 0
    local codename keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mkdir -p "$apt_dir"/{lists/partial,cache/archives/partial,sources.list.d}
    printf 'deb-src [signed-by=%s] %s %s main\n' "$keyring" "$mirror" "$codename" >"$apt_dir/sources.list"
    cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
APT::Sandbox::User "root";
EOF
    log "reading Debian's source package lists"
    run_logged "$deps/logs/apt.log" private_apt apt-get update -q
    apt_lists_ready=true
}

# Unpacks Debian's source package $1 (with Debian's patches applied) into
# $deps/src/$1 once; later runs reuse it. Tries the newest version first and
# falls back to older ones when the archive lacks a version's files.
fetch_source() {
    local name=$1 dest=$deps/src/$1
    [[ -d $dest ]] && return 0
    prepare_private_apt
    local versions version tmp
    versions=$(private_apt apt-cache showsrc --only-source "$name" | awk '/^Version:/ { print $2 }' | sort -rVu)
    [[ -n $versions ]] || { log "no source package $name"; exit 1; }
    mkdir -p "$deps/src"
    for version in $versions; do
        tmp=$(mktemp -d "$deps/src/.$name.XXXXXX")
        if (cd "$tmp" && private_apt apt-get source -q --only-source "$name=$version") >>"$deps/logs/$name.log" 2>&1; then
            mv "$(find "$tmp" -mindepth 1 -maxdepth 1 -type d)" "$dest"
            rm -rf "$tmp"
            log "unpacked $name $version"
            return 0
        fi
        rm -rf "$tmp"
        log "$name $version could not be fetched, trying an older version"
    done
    log "no version of $name could be fetched"
    tail -n 20 "$deps/logs/$name.log" >&2
    exit 1
}

# The Debian version of a source tree: unpacked ones have a changelog, the
# ones that a Debian package installs belong to that package.
source_version() {
    if [[ -f $1/debian/changelog ]]; then
        dpkg-parsechangelog -l "$1/debian/changelog" -S Version
    else
        dpkg-query -W -f='${Version}\n' "$(dpkg-query -S "$1" | cut -d: -f1)"
    fi
}

# Configures, builds and installs the CMake project in $2 into the prefix as
# static libraries, with the project's own toolchain file.
cmake_install() {
    local name=$1 source=$2 build=$deps/build/$1
    shift 2
    rm -rf "$build"
    run_logged "$deps/logs/$name.log" cmake -S "$source" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    run_logged "$deps/logs/$name.log" cmake --build "$build" -j "$jobs"
    run_logged "$deps/logs/$name.log" cmake --install "$build"
    rm -rf "$build"
}

build_libpng() {
    cmake_install libpng "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
}

build_libjpeg() {
    # SIMD needs nasm and buys nothing for the few images the editor decodes.
    cmake_install libjpeg "$1" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
        -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    # JUCE's JPEG loader defines JPEG_INTERNALS, which makes jpeglib.h include it.
    install -m 644 "$1/jpegint.h" "$prefix/include/jpegint.h"
}

build_expat() {
    # Debian's source tree is upstream's repository, the library in expat/.
    # Without DTD support: the plug-in refuses any document type declaration
    # anyway, and Debian's security patches test XML_DTD in a way that only
    # its autotools build defines.
    cmake_install expat "$1/expat" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_DTD=OFF -DEXPAT_BUILD_TOOLS=OFF \
        -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF
}

build_googletest() {
    # Without pthreads GoogleTest uses Win32 threads, as its headers assume
    # for any program that includes them under MinGW.
    cmake_install googletest "$1" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON
}

build_benchmark() {
    # Debian's tarball has no git tags to read the version from.
    local version
    version=$(source_version "$1")
    version=${version%-*}
    cmake_install benchmark "$1" -DGIT_VERSION="${version#*:}" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
        -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_INSTALL_DOCS=OFF -DBENCHMARK_ENABLE_LTO=OFF
}

# Builds library $1 from the source tree that $2 fetches or names, unless the
# prefix holds a build from the same source version, recipe and toolchain.
stamps=$prefix/share/quillane-stamps
toolchain_id=$( { x86_64-w64-mingw32-g++-posix --version | head -n 1
                  dpkg-query -W -f='${Version}\n' mingw-w64-common libz-mingw-w64-dev
                  cat "$toolchain"; } | sha256sum | cut -c1-16)
ensure_built() {
    local name=$1 source=$2 recipe=build_$1 version stamp
    version=$(source_version "$source")
    stamp="$version $( { declare -f "$recipe" cmake_install; echo "$toolchain_id"; } | sha256sum | cut -c1-16)"
    if [[ -f $stamps/$name && $(<"$stamps/$name") == "$stamp" ]]; then
        log "$name $version is built"
        return 0
    fi
    log "building $name $version"
    : >"$deps/logs/$name.log"
    "$recipe" "$source"
    mkdir -p "$stamps"
    echo "$stamp" >"$stamps/$name"
}

mkdir -p "$deps/logs"
install_packages

fetch_source libpng1.6
fetch_source libjpeg-turbo
fetch_source expat
fetch_source benchmark

ensure_built libpng "$deps/src/libpng1.6"
ensure_built libjpeg "$deps/src/libjpeg-turbo"
ensure_built expat "$deps/src/expat"
ensure_built googletest /usr/src/googletest
ensure_built benchmark "$deps/src/benchmark"
log "ready in $prefix"
