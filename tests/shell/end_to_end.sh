#!/usr/bin/env bash
# end_to_end.sh <vantor> <fake_tray> capture|purge|nodisplay|twice|privacy|dblocked|dbreplaced|windows
#                [<fake_windows>]
# Runs the real program on the current display (with_xvfb.sh gives a fresh one) in a temporary
# home, its wall clock fixed by libfaketime at 2022-07-31 09:04:57 UTC, and checks what a user
# would find on disk.
set -uo pipefail
vantor=$1
fake_tray=$2
scenario=$3
fake_windows=${4:-}

home=$(mktemp -d)
app=
second=
tray=
windows=
trap 'kill $app $second $tray $windows 2>/dev/null; rm -rf "$home"' EXIT
export HOME=$home TZ=UTC LC_ALL=C.UTF-8
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CONFIG_DIRS XDG_RUNTIME_DIR
# libfaketime is preloaded before the sanitizer runtime; leaks are the unit tests' business.
export ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0
documents=$home/Documents/vantor
day=$documents/image/20220731
. "$(dirname "$0")/../support/script_helpers.sh"
# libfaketime preloaded straight into the program (the faketime wrapper would sit between the
# test and the program's exit code and signals).
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 | head -1)
# Used in the background only: the job becomes the program itself.
at_fake_time() { exec env LD_PRELOAD="$libfaketime" FAKETIME="$1" FAKETIME_DONT_RESET=1 "${@:2}"; }

visible_window() { xdotool search --onlyvisible --name '^VANTOR$'; }
# A tray on the display, so the window stays hidden as it does on a desktop.
start_tray() {
    "$fake_tray" >"$home/tray.txt" &
    tray=$!
    wait_for 5 grep -q ready "$home/tray.txt" || fail "the test tray did not start"
}

# Every capture file in $day has its thumbnail, and the rows name exactly these pairs, each once.
# $1: how many captures at least.
captures_recorded_once() {
    local files expected rows
    files=$(ls "$day" | grep -E '^20220731_[0-9]{6}(-[0-9]+)?[.]jpg$' | sort)
    [ "$(echo "$files" | grep -c .)" -ge "$1" ] || fail "fewer than $1 captures: $(ls "$day")"
    [ "$(ls "$day" | wc -l)" = $(($(echo "$files" | grep -c .) * 2)) ] ||
        fail "not one thumbnail per capture: $(ls "$day")"
    expected=$(for f in $files; do echo "$day/$f|$day/thumb_$f"; done)
    rows=$(sqlite3 "$documents/database.db" \
        "SELECT image_path || '|' || thumbnail_path FROM image ORDER BY image_path")
    [ "$rows" = "$expected" ] || fail "rows: '$rows', files: '$expected'"
}
# Quits the program with SIGTERM and waits for it.
stop_app() {
    kill -TERM $app
    wait_for 20 bash -c "! kill -0 $app" || fail "SIGTERM did not end the program"
    wait $app 2>/dev/null
    app=
}

case $scenario in
dblocked)
    # Another program holds the database locked at the start and lets it go a minute later (the
    # clock runs ten times faster, a capture is due every six seconds): the captures of that
    # minute keep their files, and their rows are recorded once the database opens.
    mkdir -p "$home/.config/vantor" "$documents"
    echo '{"capture_frequency": 1}' >"$home/.config/vantor/settings.json"
    sqlite3 "$documents/database.db" "CREATE TABLE held(x)"
    (echo "BEGIN EXCLUSIVE;"; sleep 9; echo "COMMIT;") | sqlite3 "$documents/database.db" &
    locker=$!
    sleep 0.5
    at_fake_time "@2022-07-31 09:04:57 x10" "$vantor" >"$home/out.txt" 2>&1 &
    app=$!
    log=$documents/logs/20220731.log
    wait_for 20 grep -q 'capture kept; its row waits for the database' "$log" ||
        fail "no capture was kept while the database was locked"
    wait $locker
    wait_for 30 grep -q 'capture(s) recorded late' "$log" || fail "no line for the rows recorded late"
    rows() { sqlite3 "$documents/database.db" "SELECT count(*) FROM image" 2>/dev/null; }
    late=$(rows)
    more() { [ "$(rows)" -gt "$late" ]; }
    wait_for 30 more || fail "no capture after the database opened"
    stop_app
    # One kept while locked, one after it opened (a loaded machine may miss a due minute).
    captures_recorded_once 2
    [ "$(grep -c 'capture(s) recorded late' "$log")" = 1 ] || fail "more than one late line"
    ;;
dbreplaced)
    # The database cannot be read for the whole run (no database at all); it is replaced after a
    # minute, the program quits, and the next start records the captures of that run.
    mkdir -p "$home/.config/vantor" "$documents"
    echo '{"capture_frequency": 1}' >"$home/.config/vantor/settings.json"
    head -c 4096 /dev/urandom >"$documents/database.db"
    at_fake_time "@2022-07-31 09:04:57 x10" "$vantor" >"$home/out.txt" 2>&1 &
    app=$!
    log=$documents/logs/20220731.log
    kept() { [ "$(grep -c 'capture kept; its row waits for the database' "$log")" -ge 2 ]; }
    wait_for 60 kept || fail "fewer than two captures kept"
    rm "$documents/database.db"
    stop_app
    at_fake_time "@2022-07-31 09:20:57 x10" "$vantor" >>"$home/out.txt" 2>&1 &
    app=$!
    wait_for 60 grep -q 'capture(s) recorded late' "$log" || fail "no line for the rows recorded late"
    rows() { sqlite3 "$documents/database.db" "SELECT count(*) FROM image WHERE time >= 1659259260" 2>/dev/null; }
    later() { [ "$(rows)" -ge 1 ]; }
    wait_for 60 later || fail "no capture of the second run"
    stop_app
    captures_recorded_once 3
    ;;
capture)
    start_tray
    at_fake_time "@2022-07-31 09:04:57" "$vantor" >"$home/out.txt" 2>&1 &
    app=$!

    # Within the first seconds of 09:05 (a loaded machine may take a second or two).
    wait_for 20 has_capture || fail "no capture at 09:05"
    name=$(first_capture)
    name=${name#thumb_}
    test -s "$day/$name" || fail "capture file missing or empty"
    rows=$(sqlite3 "$documents/database.db" "SELECT count(*), min(time) BETWEEN 1659258300 AND 1659258305, date, image_path FROM image")
    [ "$rows" = "1|1|20220731|$day/$name" ] || fail "image row: '$rows' for $name"
    stored=$(sed -n 's/.*"last_capture_unixtime": \([0-9]*\).*/\1/p' "$home/.config/vantor/settings.json")
    [ -n "$stored" ] && [ "$stored" -ge 1659258300 ] && [ "$stored" -le 1659258305 ] ||
        fail "settings: $(cat "$home/.config/vantor/settings.json")"
    [ "$(stat -c %a "$day/$name")" = 600 ] || fail "capture is not owner-only"

    # Hidden at start; the tray icon opens the window; Quit from its menu ends with code 0.
    wait_for 5 grep -q docked "$home/tray.txt" || fail "no tray icon"
    visible_window && fail "the window was shown at start"
    width=$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1] }')
    xdotool mousemove $((width - 256 + 16)) 16 click 1
    wait_for 5 visible_window || fail "a click on the tray icon did not show the window"
    xdotool mousemove $((width - 256 + 16)) 16 click 3
    sleep 1
    xdotool key Up Return
    if wait_for 10 bash -c "! kill -0 $app"; then
        wait $app
        status=$?
        [ $status -eq 0 ] || fail "Quit ended with code $status"
    else
        fail "Quit did not end the program"
    fi
    ;;
purge)
    # Captures and activities of 20 July, eleven days before the clock: beyond the 7 kept days.
    old=$documents/image/20220720
    "$(dirname "$0")/seed_old_day.sh" "$documents"
    # Ten times faster: the first purge comes six seconds after the start.
    at_fake_time "@2022-07-31 09:04:57 x10" "$vantor" >"$home/out.txt" 2>&1 &
    app=$!
    wait_for 30 bash -c "! test -d '$old'" || fail "the old day folder is still there"
    wait_for 10 grep -q 'collect garbage. activities' "$documents/logs/20220731.log" ||
        fail "no purge line for the activities"
    [ "$(sqlite3 "$documents/database.db" "SELECT count(*) FROM image WHERE date = 20220720")" = 0 ] ||
        fail "old image rows remain"
    [ "$(sqlite3 "$documents/database.db" "SELECT count(*) FROM activity")" = 0 ] || fail "old activities remain"
    history=$(sqlite3 "$documents/database.db" "SELECT date, tag_color, tag_title, total_time FROM report_history")
    [ "$history" = "20220720|4294198070|meeting|3600" ] || fail "report history: '$history'"
    grep -q 'INFO - collect garbage. files = 2' "$documents/logs/20220731.log" || fail "no purge line for the files"
    grep -q 'INFO - collect garbage. activities = 1' "$documents/logs/20220731.log" ||
        fail "wrong purge line for the activities"
    # No tray here: the window was shown at start; the end of the session ends it cleanly.
    visible_window >/dev/null || fail "without a tray the window was not shown"
    kill -TERM $app
    if wait_for 10 bash -c "! kill -0 $app"; then
        wait $app
        status=$?
        [ $status -eq 0 ] || fail "SIGTERM ended with code $status"
    else
        fail "SIGTERM did not end the program"
    fi
    ;;
privacy)
    # A white "Secret Bank - statement" window over a blue backdrop, the pattern "bank" stored,
    # a capture every minute and the clock ten times faster (a due minute every six seconds).
    mkdir -p "$home/.config/vantor"
    echo '{"capture_frequency": 1, "window_patterns": [{"pattern": "bank"}]}' \
        >"$home/.config/vantor/settings.json"
    "$fake_tray" >"$home/tray.txt" &
    tray=$!
    "$fake_windows" >"$home/windows.txt" &
    windows=$!
    wait_for 5 grep -q ready "$home/windows.txt" || fail "the test windows did not come up"
    at_fake_time "@2022-07-31 09:04:57 x10" "$vantor" >"$home/out.txt" 2>&1 &
    app=$!
    count() { sqlite3 "$documents/database.db" "SELECT count(*) FROM image" 2>/dev/null; }
    first_file() { ls "$day" 2>/dev/null | grep -E '^thumb_20220731_0905' | head -1; }
    has_first() { [ -n "$(first_file)" ]; }
    wait_for 30 has_first || fail "no capture at 09:05"
    first=$(first_file)
    first=$day/${first#thumb_}
    # The window's rectangle (a margin for the JPEG's blocks) is black, the backdrop blue.
    mean() { convert "$first" -crop "$1" +repage -format "%[fx:int(255*mean.$2)]" info:; }
    [ "$(mean 380x280+310+210 r)" -lt 12 ] && [ "$(mean 380x280+310+210 g)" -lt 12 ] ||
        fail "the bank window is not black in the capture"
    backdrop="$(mean 200x200+900+500 r) $(mean 200x200+900+500 g) $(mean 200x200+900+500 b)"
    read -r red green blue <<<"$backdrop"
    [ "$red" -lt 70 ] && [ "$green" -gt 90 ] && [ "$blue" -gt 170 ] ||
        fail "the backdrop is not blue in the capture: $backdrop"

    # With the screen saver on, due minutes are skipped with one log line; off, capturing goes on.
    kill -USR1 $windows
    wait_for 5 grep -q locked "$home/windows.txt" || fail "the screen saver did not come on"
    log=$documents/logs/20220731.log
    wait_for 30 grep -q 'INFO - capture skipped: the session is locked' "$log" ||
        fail "no skip line while locked"
    locked=$(count)
    sleep 7
    [ "$(count)" = "$locked" ] || fail "captured while locked"
    [ "$(grep -c 'capture skipped' "$log")" = 1 ] || fail "more than one skip line: $(grep skipped "$log")"
    kill -USR2 $windows
    more() { [ "$(count)" -gt "$locked" ]; }
    wait_for 30 more || fail "no capture after the screen saver went off"
    ;;
windows)
    # Two titled windows focused in turn, a few seconds each: a stretch for each, written at
    # the latest when the program ends.
    start_tray
    "$fake_windows" titled >"$home/windows.txt" &
    windows=$!
    wait_for 5 grep -q ready "$home/windows.txt" || fail "the test windows did not start"
    at_fake_time "@2022-07-31 09:04:57" "$vantor" >"$home/out.txt" 2>&1 &
    app=$!
    # Running once the first capture is in (09:05).
    wait_for 30 has_capture || fail "no capture at 09:05"
    invoice=$(xdotool search --name '^Invoice 0731$')
    notes=$(xdotool search --name '^Meeting notes$')
    xdotool windowfocus "$invoice"
    sleep 6
    xdotool windowfocus "$notes"
    sleep 6
    xdotool windowfocus "$invoice"
    sleep 1
    kill -TERM $app
    wait_for 10 bash -c "! kill -0 $app" || fail "SIGTERM did not end the program"
    stretches=$(sqlite3 "$documents/database.db" \
        "SELECT app, title, end_time - start_time, date FROM window_event ORDER BY start_time")
    echo "$stretches"
    one=$(sed -n 1p <<<"$stretches")
    two=$(sed -n 2p <<<"$stretches")
    [[ $one =~ ^fake_windows\|Invoice\ 0731\|([0-9]+)\|20220731$ ]] &&
        [ "${BASH_REMATCH[1]}" -ge 3 ] && [ "${BASH_REMATCH[1]}" -le 9 ] ||
        fail "first stretch: '$one'"
    [[ $two =~ ^fake_windows\|Meeting\ notes\|([0-9]+)\|20220731$ ]] &&
        [ "${BASH_REMATCH[1]}" -ge 3 ] && [ "${BASH_REMATCH[1]}" -le 9 ] ||
        fail "second stretch: '$two'"
    ;;
nodisplay)
    # No X display at all: the program runs on the offscreen platform and every grab fails. With
    # an interval of 1 and the clock ten times faster, a capture is due every six seconds.
    mkdir -p "$home/.config/vantor"
    echo '{"capture_frequency": 1}' >"$home/.config/vantor/settings.json"
    unset DISPLAY
    export QT_QPA_PLATFORM=offscreen
    at_fake_time "@2022-07-31 09:04:57 x10" "$vantor" >"$home/out.txt" 2>&1 &
    app=$!
    count() { sqlite3 "$documents/database.db" "SELECT count(*) FROM image ${1:-}" 2>/dev/null; }
    two_rows() { [ "$(count)" -ge 2 ] 2>/dev/null; }
    wait_for 40 two_rows || fail "fewer than two capture rows"
    kill -TERM $app
    wait_for 10 bash -c "! kill -0 $app" || fail "SIGTERM did not end the program"
    # Each failed capture: its row without paths, the plug-in's reason once, the service's line once.
    log=$documents/logs/20220731.log
    rows=$(count)
    [ "$(count "WHERE image_path IS NULL AND thumbnail_path IS NULL")" = "$rows" ] ||
        fail "rows with paths: $(sqlite3 "$documents/database.db" "SELECT * FROM image")"
    reasons=$(grep -c 'WARNING - the grab wrote no file: no display: DISPLAY is not set. path=' "$log")
    nofile=$(grep -c 'WARNING - capture wrote no file. filename=' "$log")
    [ "$reasons" = "$rows" ] && [ "$nofile" = "$rows" ] ||
        fail "$rows captures, $reasons reason lines, $nofile no-file lines"
    ;;
twice)
    # A second start with the same home: it asks the first to show its window and ends with 0;
    # only the first captures. Both clocks start at 09:04:57, so a second that captured would add
    # a row at 09:05.
    start_tray
    at_fake_time "@2022-07-31 09:04:57" "$vantor" >"$home/out.txt" 2>&1 &
    app=$!
    has_capture() { ls "$day" 2>/dev/null | grep -q '^thumb_20220731_0905'; }
    wait_for 20 has_capture || fail "no capture at 09:05"
    wait_for 5 grep -q docked "$home/tray.txt" || fail "no tray icon"
    visible_window && fail "the window was shown at start"

    at_fake_time "@2022-07-31 09:04:57" "$vantor" >"$home/second.txt" 2>&1 &
    second=$!
    if wait_for 20 bash -c "! kill -0 $second"; then
        wait $second
        status=$?
        [ $status -eq 0 ] || fail "the second start ended with code $status"
    else
        fail "the second start did not end"
    fi
    second=
    wait_for 5 visible_window || fail "the first did not show its window"
    sleep 2
    rows=$(sqlite3 "$documents/database.db" "SELECT count(*), count(DISTINCT time / 60) FROM image")
    [ "$rows" = "1|1" ] || fail "rows and their minutes: '$rows'"
    [ "$(ls "$day" | wc -l)" = 2 ] || fail "files: $(ls "$day")"
    grep -q 'VANTOR already runs for this user' "$documents/logs/20220731.log" ||
        fail "no line of the second start"

    # A lock left by a program that was killed does not keep the next start out.
    kill -KILL $app
    wait $app 2>/dev/null
    at_fake_time "@2022-07-31 09:05:30" "$vantor" >"$home/third.txt" 2>&1 &
    app=$!
    sleep 3
    kill -0 $app 2>/dev/null || fail "a start after a killed one ended at once"
    [ "$(grep -c 'VANTOR already runs' "$documents/logs/20220731.log")" = 1 ] ||
        fail "the start after a killed one took itself for a second start"
    kill -TERM $app
    wait_for 10 bash -c "! kill -0 $app" || fail "SIGTERM did not end the program"
    ;;
esac

if [ $failures -ne 0 ]; then
    echo "--- program output"
    cat "$home/out.txt" "$home/second.txt" "$home/third.txt" 2>/dev/null
    cat "$documents/logs/"*.log 2>/dev/null
    exit 1
fi
echo "passed: $scenario"
