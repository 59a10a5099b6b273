#!/usr/bin/env bash
# with_xvfb.sh WIDTHxHEIGHTxDEPTH command [args...]
# Runs the command on a fresh Xvfb display of that size (a free display number), then stops it.
set -euo pipefail
geometry=$1
shift
tmp=$(mktemp -d)
mkfifo "$tmp/fd"
Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset 3>"$tmp/fd" 2>"$tmp/log" &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
read -r -t 20 number <"$tmp/fd" || { echo "with_xvfb: Xvfb did not start" >&2; cat "$tmp/log" >&2; exit 1; }
export DISPLAY=":$number"
unset QT_QPA_PLATFORM
set +e
"$@"
status=$?
exit $status
