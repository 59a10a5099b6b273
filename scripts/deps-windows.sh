#!/usr/bin/env bash
# Makes ready, in a cache folder outside the tree, what the Windows build takes from outside:
#  - Qt 6.4.2 for mingw-w64 ($VANTOR_QT_MINGW, default ~/.cache/vantor/qt-6.4.2-mingw64): when
#    missing, unpacked from a ready archive ($VANTOR_QT_ARCHIVE, else qt6.4.2-mingw64.tar.xz in
#    shared/toolchains beside the repository); scripts/build-qt-mingw.sh builds it instead. Both
#    carry vantor-qt-build.txt (Debian's security patches applied); a Qt without it, an earlier
#    unpatched build, is replaced from the archive, so every package ships the patched Qt.
#  - SQLite and SQLiteCpp ($VANTOR_WIN_SOURCES, default ~/.cache/vantor/sources): Debian's source
#    packages with Debian's patches applied, and SQLite's one-file form made from them.
# Quick when everything is there. Prints what is missing and how to get it, and exits non-zero,
# when something cannot be made. Run scripts/deps.sh first (compilers, tcl, dpkg-dev).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=$HOME/.cache/vantor
qt=${VANTOR_QT_MINGW:-$cache/qt-6.4.2-mingw64}
sources=${VANTOR_WIN_SOURCES:-$cache/sources}

say() { echo "deps-windows: $*" >&2; }
source "$root/scripts/debian-source.sh"

# --- Qt for mingw-w64 ----------------------------------------------------------------------------
qt_complete() {
    [ -f "$qt/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ] && [ -f "$qt/bin/Qt6Widgets.dll" ] &&
        [ -f "$qt/plugins/platforms/qwindows.dll" ] && [ -f "$qt/plugins/imageformats/qjpeg.dll" ]
}

find_qt_archive() {
    local candidate
    for candidate in "${VANTOR_QT_ARCHIVE:-}" \
        "$root/../shared/toolchains/qt6.4.2-mingw64.tar.xz" \
        /work/shared/toolchains/qt6.4.2-mingw64.tar.xz; do
        if [ -n "$candidate" ] && [ -f "$candidate" ]; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}

# Made by scripts/build-qt-mingw.sh, with Debian's security patches.
qt_patched() {
    [ -f "$1/vantor-qt-build.txt" ]
}

if ! qt_complete || ! qt_patched "$qt"; then
    if ! archive=$(find_qt_archive); then
        if qt_complete; then
            say "the Qt in $qt lacks vantor-qt-build.txt: a build without Debian's security patches."
        else
            say "Qt 6.4.2 for mingw-w64 is missing: no usable folder at $qt and no archive to unpack."
        fi
        say "Either set VANTOR_QT_ARCHIVE to qt6.4.2-mingw64.tar.xz (the team's ready build), or"
        say "build it from Debian's qt6-base source package with scripts/build-qt-mingw.sh (about"
        say "an hour on two cores). VANTOR_QT_MINGW names another folder that holds it."
        exit 1
    fi
    if qt_complete; then
        say "replacing the Qt in $qt (no vantor-qt-build.txt: built without Debian's security patches)"
    fi
    say "unpacking $archive into $qt"
    # Unpacked beside the target and moved in one step, so an interrupted run leaves no half cache
    # and the Qt there stays in use until its replacement is known to be good.
    mkdir -p "$(dirname "$qt")"
    staging=$(mktemp -d "$(dirname "$qt")/.qt-unpack.XXXXXX")
    trap 'rm -rf "$staging"' EXIT
    tar -xJf "$archive" -C "$staging"
    if ! qt_patched "$staging/qt-6.4.2-mingw64"; then
        say "$archive holds no vantor-qt-build.txt: not the patched build; $qt is left as it was"
        exit 1
    fi
    rm -rf "$qt"
    mv "$staging/qt-6.4.2-mingw64" "$qt"
    rm -rf "$staging"
    trap - EXIT
    qt_complete || { say "$archive did not hold a complete Qt for mingw-w64"; exit 1; }
fi

# --- SQLite and SQLiteCpp from Debian's source packages ------------------------------------------
# fetch <source package> <folder>: downloads and unpacks it with Debian's patches applied.
fetch_source() {
    local package=$1 target=$2 work
    work=$(mktemp -d "$sources/.fetch.XXXXXX")
    download_source "$package" "$work" || {
        rm -rf "$work"
        return 1
    }
    # apt has checked the files against the archive's signed index.
    (cd "$work" && dpkg-source -x --no-check ./*.dsc unpacked >/dev/null)
    rm -rf "$target"
    mv "$work/unpacked" "$target"
    rm -rf "$work"
}

mkdir -p "$sources"
# SQLite's one-file form (sqlite3.c, sqlite3.h), made by the source's own makefile.
if [ ! -f "$sources/sqlite3/sqlite3.c" ]; then
    say "fetching Debian's sqlite3 source package into $sources"
    fetch_source sqlite3 "$sources/sqlite3-src"
    rm -rf "$sources/sqlite3-build"
    mkdir -p "$sources/sqlite3-build"
    (cd "$sources/sqlite3-build" && ../sqlite3-src/configure --disable-tcl >/dev/null &&
        make -s sqlite3.c >/dev/null)
    mkdir -p "$sources/sqlite3.new"
    cp "$sources/sqlite3-build/sqlite3.c" "$sources/sqlite3-build/sqlite3.h" "$sources/sqlite3.new/"
    cp "$sources/sqlite3-src/debian/copyright" "$sources/sqlite3.new/copyright"
    dpkg-parsechangelog -l "$sources/sqlite3-src/debian/changelog" -S Version >"$sources/sqlite3.new/debian-version"
    rm -rf "$sources/sqlite3" "$sources/sqlite3-build" "$sources/sqlite3-src"
    mv "$sources/sqlite3.new" "$sources/sqlite3"
fi
if [ ! -f "$sources/sqlitecpp/src/Database.cpp" ]; then
    say "fetching Debian's sqlitecpp source package into $sources"
    fetch_source sqlitecpp "$sources/sqlitecpp"
fi
