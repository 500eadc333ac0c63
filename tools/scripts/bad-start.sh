#!/usr/bin/env bash
# Each way of starting that cannot work ends with one clear line and a non-zero status: bad-start.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/a-file"
failed=0
expect_one_line() {
  local what=$1 pattern=$2
  shift 2
  "$@" </dev/null >"$work/out" 2>"$work/err"
  local status=$?
  local lines
  lines=$(grep -vc '^\[i\]' "$work/err")
  if ((status == 0)) || ((lines != 1)) || ! grep -q "$pattern" "$work/err"; then
    echo "$what: status $status, $lines lines:" >&2
    cat "$work/err" >&2
    failed=1
  fi
}
expect_one_line "no display" "no display" env -u DISPLAY -u WAYLAND_DISPLAY "$build/tandu" --data "$work/data"
expect_one_line "no GL" "cannot open" env __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json "$build/tandu-drive" --data "$work/data"
expect_one_line "unwritable data" "cannot be written" "$build/tandu-drive" --data "$work/a-file/data"
expect_one_line "no content" "no baked content" "$build/tandu-drive" --data "$work/data" --content "$work/none"

# A damaged preference file is set aside, not overwritten, and the game starts.
mkdir -p "$work/damaged"
echo "<map><int name=" >"$work/damaged/preferences.xml"
if ! echo "wait 0.1" | "$build/tandu-drive" --data "$work/damaged" >/dev/null 2>"$work/err"; then
  echo "a damaged preference file stopped the start:" >&2
  cat "$work/err" >&2
  failed=1
elif ! grep -q '<int name=$' "$work/damaged/preferences.xml.damaged" 2>/dev/null; then
  echo "the damaged preference file was not kept:" >&2
  ls -la "$work/damaged" >&2
  failed=1
fi
exit $failed
