#!/usr/bin/env bash
# windows_end_to_end.sh <vantor-VERSION-windows-x64.zip>
# The Windows program as a user gets it: unpacked from its zip into a folder with a space in its
# name and started under wine on the current display (with_xvfb.sh gives a fresh one), in the wine
# prefix of this test run (WINEPREFIX, made fresh by the wine fixture; its Documents lead into
# HOME), with the wall clock fixed at 2022-07-31 09:04:57 UTC. Checks what a user would find.
#
# Not covered here, because wine cannot give it: a real notification area (wine shows tray icons
# in a small stand-in window of its own, which this test clicks) and a second monitor (wine sees
# the one screen of the display).
set -uo pipefail
zip=$1
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../support/script_helpers.sh"
start_wine_script

# Unpacked where a user might put it; a space in the path is what the Run value's quotes are for.
mkdir -p "$tmp/Program Files"
(cd "$tmp/Program Files" && cmake -E tar xf "$zip") || fail "the zip did not unpack"
exe=$(ls "$tmp/Program Files"/vantor-*-windows-x64/vantor.exe)

# A new user: no settings, no data, no Run value; launch at startup on, Japanese texts (Qt's own
# come from the zip's translations folder), and an old day to purge.
user=$(id -un)
appdata=$WINEPREFIX/drive_c/users/$user/AppData/Roaming/vantor
documents=$(readlink -f "$WINEPREFIX/drive_c/users/$user/Documents")/vantor
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
rm -rf "$appdata" "$documents"
wine reg delete "$run_key" /v VANTOR /f >/dev/null 2>&1
mkdir -p "$appdata" "$documents"
echo '{"launch_at_startup": true, "language": "ja"}' >"$appdata/settings.json"
"$here/../shell/seed_old_day.sh" "$documents" "C:/users/$user/Documents/vantor"
day=$documents/image/20220731

# A known picture on the screen: the desktop's background.
convert -size 1280x800 xc:'#404040' -fill '#ff0000' -draw 'rectangle 300,200 499,399' \
    -fill '#00ff00' -draw 'rectangle 600,200 799,399' -fill '#0000ff' -draw 'rectangle 300,450 499,649' \
    -fill '#ffffff' -draw 'rectangle 600,450 799,649' "$tmp/desktop.png"
display -window root "$tmp/desktop.png"

# libfaketime fixes the wall clock of wine and the program; the monotonic clock (wine's server
# times its waits with it) and file times (wine compares them to decide whether to rebuild the
# prefix) stay real.
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 | head -1)
started=$(date +%s%N)
env LD_PRELOAD="$libfaketime" FAKETIME="@2022-07-31 09:04:57" FAKETIME_DONT_RESET=1 \
    DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 wine "$exe" >"$tmp/out.txt" 2>&1 &
app=$!

if wait_for 90 has_capture; then
    echo "first capture $((($(date +%s%N) - started) / 1000000)) ms after the start"
else
    fail "no capture at 09:05"
fi
name=$(first_capture)
name=${name#thumb_}

# The capture through GDI and GDI+: the whole screen, pixel for pixel.
size=$(identify -format '%w %h' "$day/$name" 2>/dev/null)
[ "$size" = "1280 800" ] || fail "capture size '$size'"
for sample in "400 300:255 0 0" "700 300:0 255 0" "400 550:0 0 255" "700 550:255 255 255" "1000 700:64 64 64"; do
    at=${sample%%:*}
    got=$(pixel "$day/$name" $at)
    near "$got" "${sample#*:}" || fail "capture pixel at $at is '$got', not '${sample#*:}'"
done
size=$(identify -format '%w %h' "$day/thumb_$name" 2>/dev/null)
[ "$size" = "128 80" ] || fail "thumbnail size '$size'"
got=$(pixel "$day/thumb_$name" 40 30)
near "$got" "255 0 0" || fail "thumbnail pixel '$got' where the red square is"

stored=$(sed -n 's/.*"last_capture_unixtime": \([0-9]*\).*/\1/p' "$appdata/settings.json")
[ -n "$stored" ] && [ "$stored" -ge 1659258300 ] && [ "$stored" -le 1659258359 ] ||
    fail "settings: $(cat "$appdata/settings.json")"

# Launch at startup: the Run value holds the program's full path, quoted (it has a space).
# A wine tool started on a loaded machine now and then prints nothing, so the query is asked again;
# the expected path is formed here (wine's drive Z: is the root folder).
for _ in 1 2 3; do
    registered=$(wine reg query "$run_key" /v VANTOR 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *VANTOR *REG_SZ *//p')
    [ -n "$registered" ] && break
    sleep 1
done
expected="\"Z:$(printf '%s' "$exe" | tr '/' '\\')\""
[ "$registered" = "$expected" ] || fail "Run value '$registered', expected '$expected'"

# The first purge, a minute after the start, removes 20 July and writes the day's log file.
log=$documents/logs/20220731.log
wait_for 90 grep -q 'INFO - collect garbage. activities = 1' "$log" || fail "no purge lines in $log"
grep -q 'INFO - collect garbage. files = 2' "$log" || fail "no purge line for the files"
[ -d "$documents/image/20220720" ] && fail "the old day folder is still there"
grep -q 'qtbase_ja' "$log" && fail "Qt's Japanese texts were not found"

# A second start asks the running one to show its window and ends with code 0, capturing nothing
# (its clock, too, starts just before 09:05; the rows are counted below).
env LD_PRELOAD="$libfaketime" FAKETIME="@2022-07-31 09:04:57" FAKETIME_DONT_RESET=1 \
    DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 wine "$exe" >"$tmp/second.txt" 2>&1 &
second=$!
if wait_for 60 bash -c "! kill -0 $second"; then
    wait $second
    status=$?
    [ $status -eq 0 ] || fail "the second start ended with code $status"
else
    kill $second 2>/dev/null
    fail "the second start did not end"
fi
grep -q 'VANTOR already runs for this user' "$log" || fail "no line of the second start"
wait_for 10 grep -q 'another start of VANTOR asked for the window' "$log" ||
    fail "the running program did not take the second start's request"
main_window() { xdotool search --onlyvisible --name '^VANTOR$'; }
wait_for 10 main_window || fail "the window was not shown"
shown=$(main_window)

# Quit from the tray icon's menu (in wine's stand-in tray window) ends the program with code 0.
tray_window() { xdotool search --onlyvisible --name '^Wine System Tray$' | head -1; }
wait_for 20 tray_window >/dev/null
tray=$(tray_window)
if [ -z "$tray" ]; then
    fail "no tray icon; the windows shown: $(for w in $(xdotool search --onlyvisible --name ''); do
        printf '[%s] ' "$(xdotool getwindowname "$w" 2>/dev/null)"; done)"
else
    # Visible windows of that name other than the main window.
    menu_shown() { main_window | grep -vxF "${shown:-none}"; }
    # Above the main window, which the second start brought up and which may still be coming to
    # the front; wine's tray also drops a click that comes before the pointer has rested on the
    # icon, which a loaded machine can delay. So the click is tried a few times.
    for _ in 1 2 3; do
        xdotool windowraise "$tray"
        eval "$(xdotool getwindowgeometry --shell "$tray")"
        xdotool mousemove $((X + 10)) $((Y + 10))
        sleep 1
        xdotool click 3
        wait_for 5 menu_shown && break
    done
    menu_shown >/dev/null || fail "the tray icon's menu did not open"
    eval "$(xdotool getwindowgeometry --shell "$(menu_shown | tail -1)")"
    # The last entry, "Quit", a few pixels above the menu's lower edge.
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 10)) click 1
fi
if wait_for 15 bash -c "! kill -0 $app"; then
    wait $app
    status=$?
    app=
    [ $status -eq 0 ] || fail "Quit ended with code $status"
else
    fail "Quit did not end the program"
fi

# What the program left on disk, read once it has closed the database.
row=$(sqlite3 "$documents/database.db" "SELECT count(*), min(time) BETWEEN 1659258300 AND 1659258359, date, image_path, thumbnail_path FROM image")
want="1|1|20220731|C:/users/$user/Documents/vantor/image/20220731/$name|C:/users/$user/Documents/vantor/image/20220731/thumb_$name"
[ "$row" = "$want" ] || fail "image rows: '$row', expected '$want'"
history=$(sqlite3 "$documents/database.db" "SELECT date, tag_color, tag_title, total_time FROM report_history")
[ "$history" = "20220720|4294198070|meeting|3600" ] || fail "report history: '$history'"

if [ $failures -ne 0 ]; then
    echo "--- program output"
    cat "$tmp/out.txt" "$tmp/second.txt" 2>/dev/null
    cat "$documents/logs/"*.log 2>/dev/null
    exit 1
fi
echo "not covered under wine: a real notification area, a second monitor"
echo "passed: the Windows program under wine"
