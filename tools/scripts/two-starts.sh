#!/usr/bin/env bash
# Runs two journeys one after the other on one data folder, as two starts of the game on one phone:
# two-starts.sh BUILD_DIR SOURCE_DIR FIRST SECOND same|new
# Fails when a command of either fails or a fault is counted, and unless the second start ends as the same signed-in
# player as the first ("same") or as another one ("new").
set -euo pipefail
build=$1 source=$2 first=$3 second=$4 want=$5
data=$(mktemp -d) one=$(mktemp) two=$(mktemp) log=$(mktemp)
trap 'rm -rf "$data" "$one" "$two" "$log"' EXIT
mkdir -p "$build/journeys"
cd "$source"
run() {
  local script=$1 output=$2 program_line program arguments
  program_line=$(grep -m1 '^# program:' "$script" | sed 's/^# program: *//')
  read -r program arguments <<<"$program_line"
  # The player is asked for at the end of each run, where the two are compared.
  { grep -v "^#" "$script" | sed "s|^shot journeys/|shot $build/journeys/|"; echo state; } |
    "$build/$program" --data "$data" $arguments >"$output" 2>>"$log" || { tail -50 "$log" >&2; exit 1; }
}
player() { grep -o '"player":{"signedIn":true,"uid":"[0-9][0-9]*"' "$1" | tail -1; }
run "$first" "$one"
run "$second" "$two"
[[ -n $(player "$one") && -n $(player "$two") ]] || { echo "a start ends signed out" >&2; exit 1; }
if [[ $want == same ]]; then
  [[ $(player "$one") == $(player "$two") ]] || { echo "the second start is another player" >&2; exit 1; }
else
  [[ $(player "$one") != $(player "$two") ]] || { echo "the second start is the same player" >&2; exit 1; }
fi
