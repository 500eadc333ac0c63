#!/usr/bin/env bash
# Runs a journey twice and fails unless both runs answer every command alike: same-twice.sh BUILD_DIR SOURCE_DIR SCRIPT
set -euo pipefail
build=$1 source=$2 script=$3
first=$(mktemp) second=$(mktemp)
trap 'rm -f "$first" "$second"' EXIT
"$source/tools/scripts/journey.sh" "$build" "$source" "$script" "$first"
"$source/tools/scripts/journey.sh" "$build" "$source" "$script" "$second"
diff "$first" "$second" >&2 || { echo "two runs of $script differ" >&2; exit 1; }
grep -c . "$first" >/dev/null
