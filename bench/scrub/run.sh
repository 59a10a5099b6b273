#!/usr/bin/env bash
# run.sh [build-dir] [args...]: the scrub benchmark; the plug-in grabs a fresh 3840x2160 Xvfb
# display while the widgets run on the offscreen platform. With --purge: the drag and the cursor
# query alone and while a worker purges 300 captures per batch.
# Build first: cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_BUILD_BENCH=ON
#              cmake --build build/rel --target scrub_bench
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/rel}
shift || true
exec "$root/tests/support/with_xvfb.sh" 3840x2160x24 env QT_QPA_PLATFORM=offscreen \
  "$build/bench/scrub/scrub_bench" "$@"
