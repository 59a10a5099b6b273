#!/usr/bin/env bash
# wine_prefix.sh create|remove <folder>
# One wine prefix per test run: <folder>/prefix, made fresh, with <folder>/home as the home it was
# made in, so the shell folders it links (Documents and the others) lead there and never to the
# real user's home. Callers set WINEPREFIX and HOME to those two folders.
set -euo pipefail
action=$1
folder=$2
export WINEPREFIX=$folder/prefix HOME=$folder/home WINEDEBUG=-all
case $action in
create)
    if [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi
    rm -rf "$folder"
    mkdir -p "$HOME"
    # No display needed; wine's first start of a prefix takes a while.
    env -u DISPLAY wineboot --init
    wineserver -w
    ;;
remove)
    if [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi
    rm -rf "$folder"
    ;;
esac
