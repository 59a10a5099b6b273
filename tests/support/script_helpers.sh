# Sourced by the end-to-end scripts: counting failures, waiting, reading pixels.
# shellcheck shell=bash

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# waits up to $1 seconds for the command after it to succeed
wait_for() {
    local limit=$1
    shift
    for _ in $(seq 1 $((limit * 4))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.25
    done
    return 1
}

# The thumbnail name of the first capture within the seconds of 09:05 on 31 July 2022 (the test
# clock's first due minute), in the folder $day that the caller sets; empty while there is none.
first_capture() { ls "$day" 2>/dev/null | grep -E '^thumb_20220731_0905[0-5][0-9][.]jpg$' | head -1; }
has_capture() { [ -n "$(first_capture)" ]; }

# pixel <picture> <x> <y>: "r g b", 0-255
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)] %[fx:int(255*p{$2,$3}.g+.5)] %[fx:int(255*p{$2,$3}.b+.5)]" info:; }

# near <"r g b"> <"r g b">: every channel within 24 (the JPEG's loss in a flat area)
near() {
    local a=($1) b=($2) i
    for i in 0 1 2; do
        local d=$((a[i] - b[i]))
        [ ${d#-} -le 24 ] || return 1
    done
}

# The start of a script that runs the Windows program under wine: a temporary folder $tmp, removed
# on exit together with the program $app if it still runs, and the wineserver of an earlier wine
# test ended first, so that the desktop process it started, and with it the tray, comes up on
# this display.
start_wine_script() {
    tmp=$(mktemp -d)
    app=
    trap '[ -n "$app" ] && kill $app 2>/dev/null; rm -rf "$tmp"' EXIT
    export TZ=UTC LC_ALL=C.UTF-8 WINEDEBUG=-all
    wineserver -w
}
