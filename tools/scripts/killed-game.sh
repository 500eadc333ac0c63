#!/usr/bin/env bash
# Kills the game in the middle of play and starts it again on the same data folder:
# killed-game.sh BUILD_DIR SOURCE_DIR FIRST SECOND
# FIRST is played up to its last command, and the game is killed (SIGKILL) while it is still running, with nothing
# saved on the way out. SECOND then runs as a journey on the same folder. Fails when a command of either fails, when
# the first start ends before it is killed, and unless the second start is the same signed-in player.
set -euo pipefail
build=$1 source=$2 first=$3 second=$4
data=$(mktemp -d) one=$(mktemp) two=$(mktemp) log=$(mktemp) feed=$(mktemp -u)
pid=
cleanup() {
  [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$data" "$one" "$two" "$log" "$feed"
}
trap cleanup EXIT
mkdir -p "$build/journeys"
cd "$source"
program_of() { grep -m1 '^# program:' "$1" | sed 's/^# program: *//'; }
player() { grep -o '"player":{"signedIn":true,"uid":"[0-9][0-9]*"' "$1" | tail -1 || true; }

read -r program arguments <<<"$(program_of "$first")"
[[ -n $program ]] || { echo "$first names no program" >&2; exit 2; }
commands=$(grep -v '^#' "$first" | sed '/^shot /d'; echo state)
count=$(wc -l <<<"$commands")
mkfifo "$feed"
"$build/$program" --data "$data" $arguments <"$feed" >"$one" 2>>"$log" &
pid=$!
# The input stays open, so that the game does not close itself once the commands run out.
exec 3>"$feed"
printf '%s\n' "$commands" >&3
# Every command answered, in at most ten minutes.
for ((tries = 0; tries < 1200; tries++)); do
  (($(wc -l <"$one") >= count)) && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
if (($(wc -l <"$one") < count)) || ! kill -0 "$pid" 2>/dev/null; then
  tail -50 "$log" >&2
  echo "the first start ended before it was killed" >&2
  exit 1
fi
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=
exec 3>&-
if grep -n '"ok":false' "$one" >&2; then
  echo "a command of the first start failed" >&2
  exit 1
fi

read -r program arguments <<<"$(program_of "$second")"
[[ -n $program ]] || { echo "$second names no program" >&2; exit 2; }
{ grep -v '^#' "$second" | sed "s|^shot journeys/|shot $build/journeys/|"; echo state; } |
  "$build/$program" --data "$data" $arguments >"$two" 2>>"$log" || {
  tail -50 "$log" >&2
  grep -n '"ok":false' "$two" >&2 || true
  exit 1
}
[[ -n $(player "$one") && -n $(player "$two") ]] || { echo "a start ends signed out" >&2; exit 1; }
[[ $(player "$one") == "$(player "$two")" ]] || {
  echo "the second start is another player: $(player "$one") then $(player "$two")" >&2
  exit 1
}
