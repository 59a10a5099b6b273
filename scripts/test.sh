#!/usr/bin/env bash
# Sets up the machine, builds VANTOR with its tests (sanitizers on) and the Windows cross build,
# then runs every test. Works from any folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/deps.sh"

build=${VANTOR_TEST_BUILD_DIR:-$root/build/test}
winbuild=${VANTOR_WIN_BUILD_DIR:-$root/build/win}
jobs=$(nproc)

# The Qt-free Windows code, cross-built with mingw-w64 and run under wine by some tests.
cmake -S "$root/cross" -B "$winbuild" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$winbuild" -j "$jobs"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVANTOR_BUILD_TESTS=ON -DVANTOR_SANITIZE=ON -DVANTOR_WIN_BUILD_DIR="$winbuild" >/dev/null
cmake --build "$build" -j "$jobs"

cd "$build"
ctest --output-on-failure --no-tests=error -j "$jobs" "$@"
