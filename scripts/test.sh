#!/usr/bin/env bash
# Sets up the machine, builds both packages (scripts/package.sh: the .deb and the Windows zip, with
# the Windows build), builds VANTOR with its tests (sanitizers on), then runs every test: among
# them the Windows programs under wine and both packages installed and started. Works from any
# folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/deps.sh"

build=${VANTOR_TEST_BUILD_DIR:-$root/build/test}
winbuild=${VANTOR_WIN_BUILD_DIR:-$root/build/win}
packages=${VANTOR_PACKAGE_DIR:-$root/build/packages}
jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths relative to the checkout, so a fresh clone elsewhere reuses what an earlier one built.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi

# Also proves that the whole app still builds for Windows.
VANTOR_WIN_BUILD_DIR=$winbuild VANTOR_PACKAGE_DIR=$packages "$root/scripts/package.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOR_BUILD_TESTS=ON \
    -DVANTOR_SANITIZE=ON -DVANTOR_WIN_BUILD_DIR="$winbuild" -DVANTOR_PACKAGE_DIR="$packages" \
    "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

cd "$build"
ctest --output-on-failure --no-tests=error -j "$jobs" "$@"
