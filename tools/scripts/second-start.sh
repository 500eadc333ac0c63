#!/usr/bin/env bash
# Runs a journey twice on one data folder and fails unless both runs end as the same player, signed in:
# second-start.sh BUILD_DIR SOURCE_DIR SCRIPT
set -euo pipefail
build=$1 source=$2 script=$3
data=$(mktemp -d) first=$(mktemp) second=$(mktemp) log=$(mktemp)
trap 'rm -rf "$data" "$first" "$second" "$log"' EXIT
program_line=$(grep -m1 '^# program:' "$script" | sed 's/^# program: *//')
read -r program arguments <<<"$program_line"
cd "$source"
run() { grep -v '^#' "$script" | grep -v '^shot ' | "$build/$program" --data "$data" $arguments >"$1" 2>>"$log" || { cat "$log" >&2; exit 1; }; }
player() { grep -o '"player":{"signedIn":true,"uid":"[0-9][0-9]*"' "$1" | tail -1; }
run "$first"
run "$second"
[[ -n $(player "$first") ]] || { echo "the first start ends signed out" >&2; exit 1; }
[[ $(player "$first") == $(player "$second") ]] || {
  echo "the second start is another player: $(player "$first") then $(player "$second")" >&2
  exit 1
}
