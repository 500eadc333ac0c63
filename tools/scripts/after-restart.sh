#!/usr/bin/env bash
# Runs a journey, then a second one on the same data folder, as a player who closes the game and starts it again;
# fails unless both pass and the screen of each ends with the same texts: after-restart.sh BUILD SOURCE FIRST SECOND
set -euo pipefail
build=$1 source=$2 first_script=$3 second_script=$4
data=$(mktemp -d) first=$(mktemp) second=$(mktemp) log=$(mktemp)
trap 'rm -rf "$data" "$first" "$second" "$log"' EXIT
cd "$source"
run() {
  local script=$1 answers=$2 program arguments
  read -r program arguments <<<"$(grep -m1 '^# program:' "$script" | sed 's/^# program: *//')"
  # A closing look at the screen, once the toasts of the last taps have gone.
  { grep -v '^#' "$script" | grep -v '^shot '; echo "wait 4"; echo "state"; } |
    "$build/$program" --data "$data" $arguments >"$answers" 2>>"$log" || { cat "$log" >&2; exit 1; }
}
# The screen's texts in sorted order: a scrolling grid reuses its cells, so the order of its texts follows the
# cells' past and not what the screen shows.
texts() { tail -1 "$1" | grep -o '"texts":\[[^]]*\]' | grep -o '"[^"]*"' | sed 1d | sort | paste -sd, -; }
run "$first_script" "$first"
run "$second_script" "$second"
[[ -n $(texts "$first") ]] || { echo "the first run ends on no screen" >&2; exit 1; }
[[ "$(texts "$first")" == "$(texts "$second")" ]] || {
  echo "after the restart the screen shows $(texts "$second"), before it $(texts "$first")" >&2
  exit 1
}
