#!/usr/bin/env bash
# Builds Qt 6.4.2 (Core, Gui, Widgets; the qwindows platform plug-in, the qwindowsvistastyle style
# and the qjpeg, qgif and qico image-format plug-ins) for 64-bit Windows with Debian's mingw-w64
# (posix thread model), from Debian's own qt6-base source package with Debian's security patches,
# into the folder the Windows build takes Qt from: $VANTOR_QT_MINGW, default
# ~/.cache/vantor/qt-6.4.2-mingw64. About an hour on two cores, peak 0.8 GB of memory.
# That folder must not hold a Qt yet (--replace replaces it). The work folder
# ($VANTOR_QT_BUILD_DIR, default ~/.cache/vantor/qt-build) is removed when the build succeeds.
# The result carries vantor-qt-build.txt, which says how it was made; packages name it as the
# source of their Qt.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${VANTOR_QT_MINGW:-$HOME/.cache/vantor/qt-6.4.2-mingw64}
work=${VANTOR_QT_BUILD_DIR:-$HOME/.cache/vantor/qt-build}
replace=false
[ "${1:-}" = "--replace" ] && replace=true
say() { echo "build-qt-mingw: $*" >&2; }
source "$root/scripts/debian-source.sh"

if [ -e "$prefix" ] && [ -n "$(ls -A "$prefix" 2>/dev/null)" ] && ! $replace; then
    say "$prefix already holds something; pass --replace to build over it"
    exit 1
fi
"$root/scripts/deps.sh"

# Debian's source package, the same upstream version as the host tools (moc, rcc, uic) it uses.
rm -rf "$work"
mkdir -p "$work"
download_source qt6-base "$work/download"
dsc=$(ls "$work"/download/qt6-base_*.dsc)
version=$(sed -n 's/^Version: //p' "$dsc")
host_version=$(dpkg-query -W -f '${Version}' qt6-base-dev-tools)
if [ "${version%%+*}" != "${host_version%%+*}" ]; then
    say "the source package is Qt ${version%%+*} but the host tools are ${host_version%%+*}"
    exit 1
fi
# Unpacked without Debian's patches, which are for Linux; the security fixes are applied below.
# apt has checked the files against the archive's signed index.
dpkg-source -x --no-check --skip-patches "$dsc" "$work/src" >/dev/null
cd "$work/src"
patches=$(grep -E '^cve-' debian/patches/series || true)
for required in cve-2023-24607.patch cve-2023-32762.diff cve-2023-32763.diff cve-2023-33285.diff; do
    grep -qx "$required" <<<"$patches" || { say "debian/patches/series lacks $required"; exit 1; }
done
for patch in $patches; do
    say "applying $patch"
    patch -p1 --forward --quiet <"debian/patches/$patch"
done

# The configuration the ready archive was made with (see the team's toolchains README).
configure_args=(-prefix "$prefix" -release -shared -qt-host-path /usr
    -nomake tests -nomake examples -no-opengl -no-dbus -no-icu
    -no-feature-sql -no-feature-network -no-feature-testlib -no-feature-concurrent
    -no-feature-printsupport -no-feature-xml
    -no-feature-direct2d1_1 -no-feature-tabletevent
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype)
cmake_args=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-posix.cmake"
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
mkdir -p "$work/build"
cd "$work/build"
say "configuring"
"$work/src/configure" "${configure_args[@]}" -- "${cmake_args[@]}" >"$work/configure.log" 2>&1 ||
    { say "configure failed; see $work/configure.log"; exit 1; }
say "building (about an hour on two cores)"
cmake --build . --parallel "$(nproc)"

# Installed beside the target and moved in one step, so a failed run leaves no half Qt.
cmake --install . --strip --prefix "$prefix.new" >/dev/null
# The configure line as it reads anywhere: no folders of this machine.
configure_line=$(echo "configure ${configure_args[*]} -- ${cmake_args[*]}" |
    sed "s|$prefix|<prefix>|g; s|$root/||g")
cat >"$prefix.new/vantor-qt-build.txt" <<EOF
Where the Qt in this program comes from

The Qt DLLs beside vantor.exe (Qt6Core, Qt6Gui, Qt6Widgets and the plug-ins in platforms/,
imageformats/ and styles/) were built for 64-bit Windows with mingw-w64 from Debian's qt6-base
source package, version $version ("apt-get source qt6-base"), with Debian's security patches
$(echo $patches | sed 's/ /, /g') applied, by scripts/build-qt-mingw.sh of VANTOR:
  $configure_line

Qt is licensed under the GNU Lesser General Public License version 3 (below, with the GNU General
Public License version 3 it builds on). You may replace these DLLs with your own build of Qt 6.4.
EOF
rm -rf "$prefix"
mv "$prefix.new" "$prefix"
rm -rf "$work"
say "Qt for mingw-w64 is ready in $prefix"
