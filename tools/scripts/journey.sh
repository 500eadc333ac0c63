#!/usr/bin/env bash
# Runs one journey: journey.sh BUILD_DIR SOURCE_DIR SCRIPT [OUTPUT]
# The script's "# program:" line names the program and its arguments; the answers go to OUTPUT when it is given.
set -euo pipefail
build=$1 source=$2 script=$3 output=${4:-}
program_line=$(grep -m1 '^# program:' "$script" | sed 's/^# program: *//')
[[ -n $program_line ]] || { echo "$script names no program" >&2; exit 2; }
read -r program arguments <<<"$program_line"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# Without an output file the answers are kept only to show, when the run fails, the answers that failed and the last.
[[ -n $output ]] || output=$data/answers.jsonl
mkdir -p "$build/journeys"
cd "$source"
# The game's log is kept aside: a failed run shows the answers that failed first, then the log's last lines.
# Comments are for people; the driver reads commands only. Relative shot paths land in the build folder.
grep -v '^#' "$script" | sed "s|^shot journeys/|shot $build/journeys/|" |
  "$build/$program" --data "$data" $arguments >"$output" 2>"$data/log.txt" || {
  status=$?
  {
    echo "failed answers:"; grep -n '"ok":false' "$output" | head -5
    echo "last answer:"; tail -n 1 "$output"
    echo "the game's last log lines:"; tail -n 60 "$data/log.txt"
  } >&2 || true
  exit $status
}
