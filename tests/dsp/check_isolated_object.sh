#!/usr/bin/env bash
# The object compiled for a wider instruction set must define no global
# symbol but its entry point: a weak copy of an inline function compiled
# there could be the one the linker keeps for every caller, and stop the
# module on a processor without that instruction set.
#
#   check_isolated_object.sh <nm> <static library> <object name> <entry point>
set -euo pipefail
nm=$1 library=$2 object=$3 entry=$4

# Global definitions of that member, demangled; the exception personality's
# weak reference (data every C++ object with unwinding carries) is allowed.
symbols=$("$nm" -A -C --defined-only "$library" | grep -F "$object:" | awk '$2 ~ /^[A-Z]$/' | grep -v 'DW\.ref\.__gxx_personality_v0' || true)
if ! grep -q -F " T $entry" <<<"$symbols"; then
    echo "the entry point $entry of $object was not found in $library:"
    "$nm" -A -C --defined-only "$library" | grep -F "$object:" || true
    exit 1
fi
others=$(grep -v -F " T $entry" <<<"$symbols" || true)
if [ -n "$others" ]; then
    echo "$object defines more than its entry point:"
    echo "$others"
    exit 1
fi
