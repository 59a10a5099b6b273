#!/usr/bin/env bash
# windows_installer.sh <vantor-VERSION-windows-x64.msi> <vantor-VERSION-windows-x64.zip>
# The Windows installer as a user meets it, under wine in the prefix of this test run: installed
# quietly for this user, started from its Start menu shortcut (it captures at the due minute and
# registers itself to start at logon), installed again over itself and upgraded by a newer build
# made from the zip's files (one entry under installed programs all along), and uninstalled: the
# program and its shortcut go, the user's captures, database, logs and settings stay, and the Run
# value goes only when it names the installed program.
set -uo pipefail
msi=$1
zip=$2
here=$(cd "$(dirname "$0")" && pwd)
build_msi=$here/../../scripts/build-msi.sh

. "$here/../support/script_helpers.sh"
start_wine_script

user=$(id -un)
profile=$WINEPREFIX/drive_c/users/$user
program_dir=$profile/AppData/Local/Programs/VANTOR
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/VANTOR.lnk"
appdata=$profile/AppData/Roaming/vantor
documents=$(readlink -f "$profile/Documents")/vantor
day=$documents/image/20220731
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
installed_exe="\"C:\\users\\$user\\AppData\\Local\\Programs\\VANTOR\\vantor.exe\""

# wine's tools started on a loaded machine now and then print nothing, so each is asked again.
reg_query() {
    local out
    for _ in 1 2 3; do
        out=$(wine reg query "$@" 2>/dev/null | tr -d '\r')
        [ -n "$out" ] && break
        sleep 1
    done
    printf '%s\n' "$out"
}
run_value() { reg_query "$run_key" /v VANTOR | sed -n 's/^ *VANTOR *REG_SZ *//p'; }
# msiexec takes Windows paths; wine's drive Z: is the root folder.
msiexec() {
    local action=$1 package=$2
    wine msiexec "$action" "Z:$(printf '%s' "$package" | tr '/' '\\')" /qn
}
# The entries under installed programs (wine keeps a per-user product's there too).
uninstall_entries() {
    reg_query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s |
        awk '/^HKEY/ { key = $0 } /DisplayName +REG_SZ +VANTOR$/ { print key }'
}
entry_value() { reg_query "$1" /v "$2" | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }

# A new user who turns on the start at logon.
rm -rf "$appdata" "$documents"
wine reg delete "$run_key" /v VANTOR /f >/dev/null 2>&1
mkdir -p "$appdata"
echo '{"launch_at_startup": true}' >"$appdata/settings.json"

# 1. Installed for this user, without a question.
msiexec /i "$msi" || fail "msiexec /i ended with code $?"
[ -f "$program_dir/vantor.exe" ] || fail "no $program_dir/vantor.exe"
[ -f "$program_dir/platforms/qwindows.dll" ] || fail "Qt's platform plug-in is not installed"
[ -f "$shortcut" ] || fail "no Start menu shortcut 'VANTOR'"
# The shortcut's target: the path it holds, as the shell would start it.
target=$(strings "$shortcut" | grep -i -m1 '^C:.*vantor\.exe$')
case "$target" in
    "C:\\users\\$user\\AppData\\Local\\Programs\\VANTOR\\vantor.exe") ;;
    *) fail "the shortcut leads to '$target'" ;;
esac

# 2. Started from the shortcut's target, it captures at the due minute and registers itself.
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 | head -1)
env LD_PRELOAD="$libfaketime" FAKETIME="@2022-07-31 09:04:57" FAKETIME_DONT_RESET=1 \
    DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 wine "$target" >"$tmp/out.txt" 2>&1 &
app=$!
wait_for 90 has_capture || fail "the installed program took no capture at 09:05"
[ "$(run_value)" = "$installed_exe" ] || fail "Run value '$(run_value)', expected '$installed_exe'"
kill $app 2>/dev/null
wait $app 2>/dev/null
app=
wineserver -w

# 3. The same version again (a package built anew has a product code of its own), then a newer
#    build: each replaces what is there, and leaves the user's start at logon alone.
version=$(basename "$msi" | sed -n 's/^vantor-\([0-9.]*\)-windows-x64[.]msi$/\1/p')
newer=${version%.*}.$((${version##*.} + 1))
mkdir -p "$tmp/files"
(cd "$tmp/files" && cmake -E tar xf "$zip") || fail "the zip did not unpack"
folder=$(ls -d "$tmp"/files/vantor-*-windows-x64)
"$build_msi" "$folder" "$version" "$tmp/same.msi" || fail "no installer of the same version"
"$build_msi" "$folder" "$newer" "$tmp/newer.msi" || fail "no installer of version $newer"
msiexec /i "$tmp/same.msi" || fail "installing the same version again ended with code $?"
msiexec /i "$tmp/newer.msi" || fail "installing version $newer over it ended with code $?"
entries=$(uninstall_entries)
[ "$(printf '%s\n' "$entries" | grep -c .)" = 1 ] || fail "installed programs: '$entries'"
entry=$(printf '%s\n' "$entries" | head -1)
[ "$(entry_value "$entry" DisplayVersion)" = "$newer" ] ||
    fail "installed version '$(entry_value "$entry" DisplayVersion)', expected $newer"
[ "$(entry_value "$entry" Publisher)" = "the VANTOR developers" ] ||
    fail "publisher '$(entry_value "$entry" Publisher)'"
# Its icon: the one the installer keeps for this user's product.
icon=$(reg_query 'HKCU\Software\Microsoft\Installer\Products' /s |
    sed -n 's/^ *ProductIcon *REG_SZ *C:\\users\\[^\\]*\\//p' | tr '\\' '/')
[ -n "$icon" ] && [ -s "$profile/$icon" ] || fail "no product icon ('$icon')"
[ -f "$program_dir/vantor.exe" ] && [ -f "$shortcut" ] || fail "the upgrade lost the program"
# wine's msiexec removes the old version without UPGRADINGPRODUCTCODE, so the upgrade takes the Run
# value with it here (Windows keeps it); the program writes it again at its next start, and here
# it is written as the program would, unquoted as an earlier version did.
wine reg add "$run_key" /v VANTOR /d "C:\\users\\$user\\AppData\\Local\\Programs\\VANTOR\\vantor.exe" \
    /f >/dev/null 2>&1

# 4. Uninstalled: the program, its folder and its shortcut go, the Run value that named it too;
#    the captures, the database, the logs and the settings stay.
find "$documents" "$appdata" | sort >"$tmp/user-files.txt"
msiexec /x "$tmp/newer.msi" || fail "msiexec /x ended with code $?"
[ -e "$program_dir" ] && fail "the program folder is still there: $(ls -R "$program_dir" | head)"
[ -e "$shortcut" ] && fail "the shortcut is still there"
[ -n "$(uninstall_entries)" ] && fail "still under installed programs"
[ -z "$(run_value)" ] || fail "the Run value is still there: '$(run_value)'"
[ -f "$day/$(first_capture)" ] && [ -f "$documents/database.db" ] ||
    fail "no capture or database to keep"
find "$documents" "$appdata" | sort | diff "$tmp/user-files.txt" - ||
    fail "the uninstall changed the user's files"
grep -q '"launch_at_startup": true' "$appdata/settings.json" || fail "the settings changed"

# 5. A Run value that names another copy (one unpacked from the zip) stays.
msiexec /i "$msi" || fail "installing again ended with code $?"
elsewhere='C:\Tools\VANTOR\vantor.exe'
wine reg add "$run_key" /v VANTOR /d "$elsewhere" /f >/dev/null 2>&1
msiexec /x "$msi" || fail "the second msiexec /x ended with code $?"
[ "$(run_value)" = "$elsewhere" ] || fail "the Run value of another copy became '$(run_value)'"

if [ $failures -ne 0 ]; then
    echo "--- program output"
    cat "$tmp/out.txt" 2>/dev/null
    exit 1
fi
echo "passed: the Windows installer under wine"
