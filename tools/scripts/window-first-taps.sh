#!/usr/bin/env bash
# The first taps of a new player in the real game's window under a virtual X server: the game starts from an empty
# data folder, signs in, opens the first goose level with its guide, and takes real mouse clicks on the three toys
# that the guide lights. They must seat in the bar and clear, and the game must close cleanly.
# window-first-taps.sh BUILD_DIR SOURCE_DIR [PICTURE]
set -euo pipefail
build=$1 source=$2 picture=${3:-}
# shellcheck source=tools/scripts/xvfb-session.sh
source "$(dirname "$0")/xvfb-session.sh" 141 190 800x1400x24
cd "$source"
SDL_AUDIODRIVER=dummy "$build/tandu" --data "$work/data" >"$work/game.log" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --name Tandu | head -n1)

# Prints "X Y" inside the window for one toy that the guide lights, or nothing: the guide dims the box and draws the
# guided toys above the dim at full colour, so a lit red toy is the only saturated red in the box. A berry seen
# from above is crossed by its stalks and its gloss, so the patch looked for is small.
lit_toy() {
  python3 - "$work/Xvfb_screen0" "$(xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')" <<'EOF'
import struct, sys
data = open(sys.argv[1], 'rb').read()
fields = struct.unpack('>25I', data[:100])
header, width, height, stride, colours = fields[0], fields[4], fields[5], fields[12], fields[19]
left, top = map(int, sys.argv[2].split())
pixels = header + colours * 12
def red(x, y):
    at = pixels + y * stride + x * 4
    b, g, r = data[at], data[at + 1], data[at + 2]
    return r > 215 and g < 80 and b < 95
# The box lies between the top bar and the slot bar of a 720 x 1280 window.
for y in range(top + 330, top + 900, 4):
    for x in range(left + 60, left + 660, 4):
        if all(red(x + dx, y + dy) for dx in range(-6, 7, 3) for dy in range(-6, 7, 3)):
            print(x - left, y - top)
            sys.exit(0)
EOF
}

seated() { grep -c '^\[i\] seat ' "$work/game.log" || true; }
# Waits for a lit toy that has come to rest (the same point twice, half a second apart) and clicks it; a click that
# seats nothing, as one on a toy still settling, is tried again on a fresh look.
for tap in 1 2 3; do
  before=$(seated)
  for _ in $(seq 60); do
    point=$(lit_toy)
    sleep 0.5
    [[ -n $point && $point == "$(lit_toy)" ]] || continue
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $point click 1
    for _ in $(seq 8); do (($(seated) > before)) && break; sleep 0.25; done
    (($(seated) > before)) && break
  done
  (($(seated) > before)) || { echo "no lit toy took tap $tap" >&2; cat "$work/game.log" >&2; exit 1; }
  sleep 0.8
done
sleep 3
[[ -n $picture ]] && cp "$work/Xvfb_screen0" "$picture"
kill -TERM "$game"
wait "$game" || { echo "the game did not close cleanly:" >&2; cat "$work/game.log" >&2; exit 1; }
game=
if grep -q "fault" "$work/game.log"; then cat "$work/game.log" >&2; exit 1; fi
echo "the real window took the guide's three taps: $(seated) toys seated"
