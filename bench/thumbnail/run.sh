#!/usr/bin/env bash
# run.sh [build-dir]: the thumbnail benchmark on a 4K capture against vipsthumbnail, then time and
# peak memory of one thumbnail of huge desktops (three 4K screens side by side, and four 8K ones
# in a square) against the peers: Qt's whole decode with the same rule, and vipsthumbnail.
# Build first: cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_BUILD_BENCH=ON
#              cmake --build build/rel --target thumbnail_bench
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/rel}
bench=$build/bench/thumbnail/thumbnail_bench
"$bench" 15
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 11520x4320 15360x8640; do
    "$bench" --make "$size" "$work/$size.jpg"
    echo "$size: $(du -m "$work/$size.jpg" | cut -f1) MB JPEG"
    for mode in --thumbnail --whole; do
        /usr/bin/time -f "  peak RSS %M KB, %e s wall" "$bench" "$mode" "$work/$size.jpg"
    done
    /usr/bin/time -f "  vipsthumbnail: peak RSS %M KB, %e s wall" \
        vipsthumbnail "$work/$size.jpg" -s 128x -o "$work/vips.jpg[Q=90]"
done
