#!/usr/bin/env bash
# Plays the fixture scene in a real window under a virtual X server: it opens, takes mouse clicks, draws, and closes
# cleanly when the session ends it. window-smoke.sh BUILD_DIR SOURCE_DIR [PICTURE]
set -euo pipefail
build=$1 source=$2 picture=${3:-}
# shellcheck source=tools/scripts/xvfb-session.sh
source "$(dirname "$0")/xvfb-session.sh" 90 140 800x1300x24
cd "$source"
SDL_AUDIODRIVER=dummy "$build/tandu-fixture" --window --data "$work/data" --scenes tests/fixtures/scenes \
  --scene Showcase >"$work/game.log" 2>&1 &
game=$!
window=$(timeout 20 xdotool search --sync --name Tandu | head -n1)
sleep 3
# The button lies at the bottom left of the panel; a click there must reach it through the window.
xdotool mousemove --window "$window" 190 1180 click 1
sleep 1
xdotool mousemove --window "$window" 190 1180 click 1
sleep 2
[[ -n $picture ]] && cp "$work/Xvfb_screen0" "$picture"
kill -TERM "$game"
wait "$game" || { echo "the game did not close cleanly:" >&2; cat "$work/game.log" >&2; exit 1; }
game=
if grep -q "fault" "$work/game.log"; then cat "$work/game.log" >&2; exit 1; fi
echo "window opened, took clicks and closed"
