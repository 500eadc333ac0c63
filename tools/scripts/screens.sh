#!/usr/bin/env bash
# Writes a screenshot of every screen that play reaches: screens.sh BUILD_DIR OUTDIR
#
# It plays the journeys' routes (tests/journeys, one of each route where a journey comes in several shapes or
# languages; the developer's own screens and the window kit's test stack are left out) again in English, Arabic
# and Japanese at 720x1280, 1080x2400 (also with a notch 130 pixels tall and a home bar 70 pixels tall) and
# 1536x2048, three games side by side. Every shot a journey takes lands in OUTDIR/LANGUAGE-SIZE/NAME.png (a phone
# with a notch in OUTDIR/LANGUAGE-SIZE-notch/), so one screen can be looked at in all its forms side by side. A
# journey's checks are written for its own shape and language, so a failed check is only reported, in
# OUTDIR/LANGUAGE-SIZE/NAME.log, and the run goes on. LANGUAGES="en", SIZES="720x1280" and ROUTES="menu-power cards"
# narrow it; a size followed by @X,Y,WIDTH,HEIGHT gives the screen that safe area (pixels from the top left);
# JOBS=1 runs one game at a time. It takes a while, so CI does not run it.
set -uo pipefail
build=$(cd "$1" && pwd) out=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
languages=${LANGUAGES:-en ar ja}
sizes=${SIZES:-720x1280 1080x2400 1080x2400@0,130,1080,2200 1536x2048}

# One journey a route: names that differ only by shape or language are the same route.
routes=()
declare -A seen
for script in "$source"/tests/journeys/*.txt; do
  name=$(basename "$script" .txt)
  case $name in dev-* | showcase* | system-* | safe-area-* | panels-*) continue ;; esac
  route=$(sed -E 's/-(720x1280|1080x2400|1536x2048)//; s/-(en|ar|ja)$//' <<<"$name")
  [[ -n ${seen[$route]:-} ]] && continue
  [[ -n ${ROUTES:-} && " $ROUTES " != *" $route "* ]] && continue
  seen[$route]=1
  routes+=("$script")
done

shoot() {
  local build=$1 source=$2 out=$3 script=$4 language=$5 size=$6
  local name folder program arguments data safe=()
  name=$(basename "$script" .txt)
  folder="$out/$language-${size%%@*}"
  if [[ $size == *@* ]]; then
    safe=(--safe-area "${size#*@}")
    folder+=-notch
    size=${size%%@*}
  fi
  mkdir -p "$folder"
  read -r program arguments <<<"$(grep -m1 '^# program:' "$script" | sed 's/^# program: *//')"
  # The journey's own shape and language give way to this run's.
  arguments=$(sed -E 's/--(size|language|safe-area) [^ ]+//g' <<<"$arguments")
  data=$(mktemp -d)
  cd "$source" || return
  # The shot's own name loses the journey's shape and language, which the folder names.
  grep -v '^#' "$script" |
    sed -E '/^shot /s/-(720x1280|1080x2400|1536x2048)//; /^shot /s/-(en|ar|ja)\.png$/.png/' |
    sed "s|^shot journeys/|shot $folder/|" |
    "$build/$program" --data "$data" $arguments --size "$size" "${safe[@]}" --language "$language" 2>/dev/null |
    grep '"ok":false' >"$folder/$name.log"
  [[ -s $folder/$name.log ]] || rm -f "$folder/$name.log"
  rm -rf "$data"
  echo "$language-$size $name"
}
export -f shoot

for language in $languages; do
  for size in $sizes; do
    for script in "${routes[@]}"; do echo "$script $language $size"; done
  done
done | xargs -P "${JOBS:-3}" -n 3 bash -c 'shoot "$0" "$1" "$2" "$3" "$4" "$5"' "$build" "$source" "$out" >/dev/null

find "$out" -name '*.png' | wc -l | xargs echo "screenshots:"
find "$out" -name '*.log' | sed "s|$out/||" | sort | sed 's/^/checks failed: /'
