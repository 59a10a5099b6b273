#!/usr/bin/env bash
# run.sh [build-dir] [runs]: the capture pipeline benchmark on a fresh 3840x2160 Xvfb display.
# Build first: cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_BUILD_BENCH=ON
#              cmake --build build/rel --target capture_pipeline_bench
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/rel}
runs=${2:-15}
exec "$root/tests/support/with_xvfb.sh" 3840x2160x24 \
  "$build/bench/capture_pipeline/capture_pipeline_bench" "$runs"
