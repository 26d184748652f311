#!/usr/bin/env bash
# Installs the packages, builds the module in Release and installs it into
# ~/.clap, where Linux CLAP hosts look for plug-ins.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-packages.sh"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build-release" --target Quillane -j "$(nproc)"
mkdir -p "$HOME/.clap"
cp "$root/build-release/clap/Quillane.clap" "$HOME/.clap/"
echo "Installed $HOME/.clap/Quillane.clap"
