#!/usr/bin/env bash
# deb_install.sh <vantor_VERSION_amd64.deb>
# The Linux package as a user gets it: its control fields, its files unpacked into a temporary
# root with dpkg -x, and the installed program started from there on the current display
# (with_xvfb.sh gives a fresh one), with a temporary home and the wall clock fixed at
# 2022-07-31 09:04:57 UTC, up to its first capture; then SIGTERM ends it with code 0.
set -uo pipefail
deb=$1

tmp=$(mktemp -d)
app=
trap '[ -n "$app" ] && kill $app 2>/dev/null; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../support/script_helpers.sh"

# Depends: computed from the linked libraries, plus Qt's X11 platform plug-in, which is loaded at
# run time; every one of them a package this Debian knows.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libsqlite3-0 libxcb1 libturbojpeg0 qt6-qpa-plugins; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
for package in $(echo "$depends" | sed 's/([^)]*)//g; s/|/,/g; s/,/ /g'); do
    apt-cache show "$package" >/dev/null 2>&1 || fail "Depends names $package, which apt does not know"
done

root=$tmp/root
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
for file in usr/bin/vantor usr/lib/x86_64-linux-gnu/vantor/libvantor_engine.so \
    usr/lib/x86_64-linux-gnu/vantor/liborvex_plugin.so usr/share/applications/vantor.desktop \
    usr/share/icons/hicolor/256x256/apps/vantor.png usr/share/doc/vantor/copyright \
    usr/share/vantor/assets/app_icon.png; do
    [ -s "$root/$file" ] || fail "$file missing"
done
licenses=$(cd "$root/usr/share/vantor/assets/licenses" && ls | tr '\n' ' ')
[ "$licenses" = "libjpeg-turbo.txt qt.txt sqlite.txt sqlitecpp.txt vantor.txt xcb.txt " ] ||
    fail "licence texts: $licenses"
grep -q "MIT License" "$root/usr/share/doc/vantor/copyright" || fail "no licence in the package's copyright"
missing=$(ldd "$root/usr/bin/vantor" | grep 'not found')
[ -z "$missing" ] || fail "unresolved libraries: $missing"

# The installed program up to its first capture.
home=$tmp/home
mkdir -p "$home"
export HOME=$home TZ=UTC LC_ALL=C.UTF-8
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CONFIG_DIRS XDG_RUNTIME_DIR
documents=$home/Documents/vantor
day=$documents/image/20220731
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 | head -1)
env LD_PRELOAD="$libfaketime" FAKETIME="@2022-07-31 09:04:57" FAKETIME_DONT_RESET=1 \
    "$root/usr/bin/vantor" >"$tmp/out.txt" 2>&1 &
app=$!
wait_for 30 has_capture || fail "no capture at 09:05"
name=$(first_capture)
name=${name#thumb_}
size=$(identify -format '%w %h' "$day/$name" 2>/dev/null)
[ "$size" = "$(xdpyinfo | awk '/dimensions:/ { sub("x", " ", $2); print $2 }')" ] ||
    fail "capture size '$size'"
wait_for 5 test -n "$(sqlite3 "$documents/database.db" 'SELECT 1 FROM image' 2>/dev/null)" ||
    fail "no image row"

kill -TERM $app
if wait_for 10 bash -c "! kill -0 $app"; then
    wait $app
    status=$?
    app=
    [ $status -eq 0 ] || fail "SIGTERM ended with code $status"
else
    fail "SIGTERM did not end the program"
fi

if [ $failures -ne 0 ]; then
    echo "--- program output"
    cat "$tmp/out.txt"
    exit 1
fi
echo "passed: the installed .deb"
