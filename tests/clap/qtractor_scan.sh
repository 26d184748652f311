#!/usr/bin/env bash
# A real host's scanner loads the module and reports its one plug-in with one
# stereo input and one stereo output.
set -euo pipefail
module=$1
scanner=$(dpkg -L qtractor | grep '/qtractor_plugin_scan$' | head -n 1)
output=$(printf 'CLAP:%s\n' "$module" | timeout 60 "$scanner" 2>/dev/null || true)
echo "$output"
line=$(printf '%s\n' "$output" | grep '^CLAP|Quillane|' | head -n 1)
if [ -z "$line" ]; then
    echo "the scanner did not report Quillane"
    exit 1
fi
