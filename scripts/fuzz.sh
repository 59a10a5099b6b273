#!/usr/bin/env bash
# fuzz.sh [seconds] [extra libFuzzer flags...]
# Fuzzes the channel's decoders with libFuzzer (clang, ASan+UBSan) for the given time (default
# 600 s). New inputs collect in build/fuzz/corpus; crashes land in build/fuzz/ as crash-*.
# With FUZZ_MERGE=1 the interesting ones are then merged, minimised, into the stored corpus that
# CTest replays.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}
shift || true
out=$root/build/fuzz
stored=$root/tests/engine/corpus
mkdir -p "$out/corpus"

clang++ -std=c++17 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I"$root/src/engine/include" \
  "$root/src/engine/client/standard_codec.cpp" "$root/tests/engine/fuzz/decode_fuzzer.cpp" \
  -o "$out/codec_fuzzer"

cd "$out"
./codec_fuzzer -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$out/" "$@" "$out/corpus" "$stored"

if [ "${FUZZ_MERGE:-0}" = 1 ]; then
  ./codec_fuzzer -merge=1 "$stored" "$out/corpus"
fi
