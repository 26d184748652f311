#!/usr/bin/env bash
# The module must export exactly one symbol: clap_entry.
set -euo pipefail
module=$1
exports=$(nm -D --defined-only "$module" | awk '{ print $NF }' | sort -u)
if [ "$exports" != "clap_entry" ]; then
    echo "unexpected exports of $module:"
    echo "$exports"
    exit 1
fi
