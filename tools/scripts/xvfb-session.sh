# Sourced by the window scripts: a virtual X server on a free display, with a work folder that holds its screen, and
# a clean-up that ends the game and the server. Sets DISPLAY, work, server; the script sets game when it starts one.
work=$(mktemp -d)
cleanup() {
  [[ -n ${game:-} ]] && kill "$game" 2>/dev/null || true
  [[ -n ${server:-} ]] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for display in $(seq "$1" "$2"); do [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]] || break; done
Xvfb ":$display" -screen 0 "$3" -fbdir "$work" -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
export DISPLAY=":$display"
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
