#!/usr/bin/env bash
# build-msi.sh <program folder> <version> <output .msi>
# Makes the Windows installer from the program folder as `cmake --install` lays it out (the same
# files as the zip), with wixl (Debian's msitools) and cmake/vantor.wxs. The version is the
# product's, x.y.z: a higher one upgrades an installed one in place.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=$(cd "$1" && pwd)
version=$2
output=$(realpath -m "$3")

[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "build-msi: version '$version' is not x.y.z" >&2; exit 1; }
[ -f "$folder/vantor.exe" ] || { echo "build-msi: no vantor.exe in $folder" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# wixl reads the files by paths relative to the folder it runs in.
cd "$folder"
find . -type f | LC_ALL=C sort | wixl-heat --prefix ./ --directory-ref INSTALLDIR \
    --component-group ProgramFiles --var var.SourceDir >"$work/files.wxs"
wixl --arch x64 -D Version="$version" -D SourceDir=. -D Icon=assets/app_icon.ico \
    -o "$work/vantor.msi" "$root/cmake/vantor.wxs" "$work/files.wxs"
mv "$work/vantor.msi" "$output"
