#!/usr/bin/env bash
# Builds the packages into build/packages (or $VANTOR_PACKAGE_DIR):
#   vantor_<version>_amd64.deb           for Debian 12 and its derivatives (CPack, Release build)
#   vantor-<version>-windows-x64.zip     for 64-bit Windows; runs where it is unpacked
#   vantor-<version>-windows-x64.msi     the same files as a per-user installer (wixl)
# The Windows part needs Qt for mingw-w64 in its cache folder (scripts/deps-windows.sh unpacks
# the team's ready archive, scripts/build-qt-mingw.sh builds it); without it the script says what
# is missing and exits non-zero after making the .deb. Works from any folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/deps.sh"

out=${VANTOR_PACKAGE_DIR:-$root/build/packages}
deb_build=${VANTOR_DEB_BUILD_DIR:-$root/build/deb}
win_build=${VANTOR_WIN_BUILD_DIR:-$root/build/win}
jobs=$(nproc)
mkdir -p "$out"
# ccache, where the machine has it, for rebuilds in fresh build folders.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths relative to the checkout, so a fresh clone elsewhere reuses what an earlier one built.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi

# The Linux package: installed under /usr, Depends computed from the libraries it links.
cmake -S "$root" -B "$deb_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr "${launcher[@]}" >/dev/null
cmake --build "$deb_build" -j "$jobs"
(cd "$deb_build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
echo "package: $(ls "$out"/vantor_*_amd64.deb)"

# The Windows package.
if ! "$root/scripts/deps-windows.sh"; then
    echo "package: the Windows package was not made (see above for what is missing)." >&2
    exit 1
fi
cmake -S "$root" -B "$win_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-posix.cmake" "${launcher[@]}" \
    -DVANTOR_QT_MINGW="${VANTOR_QT_MINGW:-$HOME/.cache/vantor/qt-6.4.2-mingw64}" \
    -DVANTOR_WIN_SOURCES="${VANTOR_WIN_SOURCES:-$HOME/.cache/vantor/sources}" >/dev/null
# Every package ships the Qt with Debian's security patches (deps-windows.sh sees to the cache).
qt=$(sed -n 's/^VANTOR_QT_MINGW:PATH=//p' "$win_build/CMakeCache.txt")
if [ ! -f "$qt/vantor-qt-build.txt" ]; then
    echo "package: the Qt in $qt lacks vantor-qt-build.txt: it was not built with Debian's" >&2
    echo "package: security patches. Point VANTOR_QT_MINGW at the team's build (deps-windows.sh" >&2
    echo "package: unpacks it) or one made by scripts/build-qt-mingw.sh." >&2
    exit 1
fi
cmake --build "$win_build" -j "$jobs"
(cd "$win_build" && cpack -G ZIP -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win_build/CMakeCache.txt")
name=vantor-$version-windows-x64
echo "package: $out/$name.zip"

# The installer holds exactly what the zip holds.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$out/$name.zip")
"$root/scripts/build-msi.sh" "$unpacked/$name" "$version" "$out/$name.msi"
echo "package: $out/$name.msi"
