#!/usr/bin/env bash
# Runs two journeys one after the other on one data folder, as a player who closes the game and starts it again:
# two-starts.sh BUILD_DIR SOURCE_DIR FIRST SECOND same-player|new-player|same-screen
# Fails when a command of either fails, and unless the second start ends as the same signed-in player as the first
# ("same-player"), as another one ("new-player"), or on a screen with the same texts ("same-screen"). FIRST and
# SECOND may be one script, started twice.
set -euo pipefail
build=$1 source=$2 first=$3 second=$4 want=$5
case $want in same-player | new-player | same-screen) ;; *) echo "unknown check: $want" >&2; exit 2 ;; esac
data=$(mktemp -d) one=$(mktemp) two=$(mktemp) log=$(mktemp)
trap 'rm -rf "$data" "$one" "$two" "$log"' EXIT
mkdir -p "$build/journeys"
cd "$source"
run() {
  local script=$1 output=$2 program_line program arguments shots
  program_line=$(grep -m1 '^# program:' "$script" | sed 's/^# program: *//')
  [[ -n $program_line ]] || { echo "$script names no program" >&2; exit 2; }
  read -r program arguments <<<"$program_line"
  # A journey of its own already takes its shots; those of a second start land in the build folder.
  shots="s|^shot journeys/|shot $build/journeys/|"
  [[ $(cd "$(dirname "$script")" && pwd) == "$source/tests/journeys" ]] && shots='/^shot /d'
  # A closing look at the screen and the player, once the toasts of the last taps have gone.
  { grep -v '^#' "$script" | sed "$shots"; echo "wait 4"; echo state; } |
    "$build/$program" --data "$data" $arguments >"$output" 2>>"$log" || { tail -50 "$log" >&2; exit 1; }
}
player() { grep -o '"player":{"signedIn":true,"uid":"[0-9][0-9]*"' "$1" | tail -1 || true; }
# The screen's texts in sorted order: a scrolling grid reuses its cells, so the order of its texts follows the
# scrolling, not what the screen holds.
texts() { tail -1 "$1" | grep -o '"texts":\[[^]]*\]' | grep -o '"[^"]*"' | sed 1d | sort | paste -sd, - || true; }
run "$first" "$one"
run "$second" "$two"
if [[ $want == same-screen ]]; then
  [[ -n $(texts "$one") ]] || { echo "the first start ends on no screen" >&2; exit 1; }
  [[ $(texts "$one") == "$(texts "$two")" ]] || {
    echo "after the restart the screen shows $(texts "$two"), before it $(texts "$one")" >&2
    exit 1
  }
  exit 0
fi
[[ -n $(player "$one") && -n $(player "$two") ]] || { echo "a start ends signed out" >&2; exit 1; }
if [[ $want == same-player ]]; then
  [[ $(player "$one") == "$(player "$two")" ]] || {
    echo "the second start is another player: $(player "$one") then $(player "$two")" >&2
    exit 1
  }
else
  [[ $(player "$one") != "$(player "$two")" ]] || { echo "the second start is the same player" >&2; exit 1; }
fi
