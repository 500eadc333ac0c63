#!/usr/bin/env bash
# Plays every level with the driver's bot and writes who won: winnable.sh BUILD_DIR OUTDIR [SEED...]
#
# The bot taps at most twice a second, by touch alone, and uses no tools. Each level starts from the developer
# panel's forced level (main line 1 to 100; goose 1 to 15, 101 to 115 and the first-run guide row 999), once for
# each seed (1 2 3 unless given), three games side by side. Main-line levels after the first are played by a player
# who has been through the first level and its guide (the journey level-one-guide-win, played once at the start),
# the others by a new player. Where a level's guide waits on a tool of the level's bar, the bot taps it as told.
#
# OUTDIR/results.tsv gets one line a game: kind, level, seed, and "won" or "lost". OUTDIR/table.txt shows the wins a
# level over all seeds, and the script ends in failure when a level from 1 to 20 is lost on any seed or another
# level on every seed. This takes a long while (tens of minutes), so CI does not run it.
# LEVELS="main:5 goose:101" limits the run to those levels.
set -uo pipefail
build=$(cd "$1" && pwd) out=$2
shift 2
seeds=("$@")
[[ ${#seeds[@]} -gt 0 ]] || seeds=(1 2 3)
mkdir -p "$out"
out=$(cd "$out" && pwd)

levels=${LEVELS:-}
if [[ -z $levels ]]; then
  for l in $(seq 1 100); do levels+=" main:$l"; done
  for l in $(seq 1 15) $(seq 101 115) 999; do levels+=" goose:$l"; done
fi

play() {
  local build=$1 kind=${2%%:*} level=${2##*:} seed=$3 player=$4
  local data script result
  data=$(mktemp -d)
  [[ $kind == main && $level != 1 ]] && cp -a "$player/." "$data/"
  if [[ $kind == main && $level == 1 ]]; then
    # The first level's guide lets only its three toys through, then explains the goal.
    script=$(printf 'until panel GmPanel\ntap input_level\ntype 1\ntap btn_level\nuntil scene CastleIn\nuntil panel GuidePanel\nwait 3\npick M_brellow_1_yellow\nwait 1\npick M_brellow_1_yellow\nwait 1\npick M_brellow_1_yellow\nwait 3\ntap btnMask\nuntil gone GuidePanel\nwait 1\nsolve\n')
  elif [[ $kind == main ]]; then
    script=$(printf 'until panel GmPanel\ntap input_level\ntype %s\ntap btn_level\nuntil scene CastleIn\nuntil playable\nsolve\n' "$level")
  else
    script=$(printf 'until panel GmPanel\ntap input_leveldae\ntype %s\ntap btn_leveldae\nuntil scene CastleIn_daE\nuntil panel VideoGuideTip\ntap closeBtn\nuntil gone VideoGuideTip\nuntil playable\nsolve\n' "$level")
  fi
  if echo "$script" | "$build/tandu-drive" --data "$data" --scene DevPanel --developer --seed "$seed" \
      2>/dev/null | tail -1 | grep -q '"outcome":1'; then
    result=won
  else
    result=lost
  fi
  rm -rf "$data"
  printf '%s\t%s\t%s\t%s\n' "$kind" "$level" "$seed" "$result"
}
export -f play

: >"$out/results.tsv"
player=$(mktemp -d)
trap 'rm -rf "$player"' EXIT
sed -n '/^until scene CastleIn_daE/,/^expect level.number == 2/p' \
  "$(dirname "$0")/../../tests/journeys/level-one-guide-win-720x1280.txt" | grep -v '^#\|^shot' |
  "$build/tandu-drive" --data "$player" --seed 1 >/dev/null 2>&1
# One seed over every level first, so that a run cut short still covers them all.
for seed in "${seeds[@]}"; do
  for entry in $levels; do echo "$entry $seed"; done
done | xargs -P 3 -n 2 bash -c 'play "$0" "$2" "$3" "$1"' "$build" "$player" >>"$out/results.tsv"

# Wins a level, and the levels that break the rule.
sort -t$'\t' -k1,1 -k2,2n -k3,3n "$out/results.tsv" | awk -F'\t' -v seeds=${#seeds[@]} '
  { key = $1 " " $2; if (!(key in games)) order[++n] = key; games[key]++; if ($4 == "won") wins[key]++
    marks[key] = marks[key] ($4 == "won" ? "W" : "-") }
  END {
    bad = 0
    for (i = 1; i <= n; i++) {
      key = order[i]; split(key, part, " "); w = wins[key] + 0
      fail = (part[1] == "main" && part[2] <= 20) ? w < games[key] : w == 0
      printf "%-6s %4s  %s  %d/%d%s\n", part[1], part[2], marks[key], w, games[key], fail ? "  FAILS" : ""
      bad += fail
    }
    printf "%d levels break the rule\n", bad
    exit bad > 0
  }' >"$out/table.txt"
status=$?
grep -E 'FAILS|break' "$out/table.txt"
exit $status
