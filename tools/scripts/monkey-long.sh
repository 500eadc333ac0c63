#!/usr/bin/env bash
# The long monkey, outside CI: two game hours over twelve seeds, half from a new player and half from an advanced one,
# in the build under the address and undefined-behaviour sanitizers. monkey-long.sh [SECONDS_PER_SEED]
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/../.."
seconds=${1:-600}
cmake --preset sanitize --log-level=WARNING >/dev/null
cmake --build --preset sanitize --parallel 3 --target tandu-drive tandu-fixture
export ASAN_OPTIONS=verify_asan_link_order=0:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/scripts/lsan.supp:print_suppressions=0
export LD_PRELOAD=/usr/lib/x86_64-linux-gnu/libEGL_mesa.so.0:/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
export SDL_AUDIODRIVER=dummy
status=0
python3 tools/scripts/monkey.py build-sanitize . --seeds 1,2,3,4,5,6 --seconds "$seconds" --player new || status=1
python3 tools/scripts/monkey.py build-sanitize . --seeds 7,8,9,10,11,12 --seconds "$seconds" --player advanced || status=1
exit $status
