#!/usr/bin/env bash
# idle_bench.sh <vantor> <peer> <tray> — run on a display (with_xvfb.sh gives a fresh one).
# Starts VANTOR hidden in a tray next to the peer (a bare Qt tray program), lets both idle for
# IDLE_SECONDS (default 300) and reports CPU time and resident memory from /proc, with ratios. A
# second VANTOR with the recording of the window in front turned off runs alongside, to show
# what that recording costs.
# The clock is fixed by libfaketime at 09:00:30 with a 30-minute capture interval, so no capture
# falls into the measured stretch; the once-a-minute purge does.
set -euo pipefail
vantor=$1
peer=$2
tray=$3
seconds=${IDLE_SECONDS:-300}
warmup=15

work=$(mktemp -d)
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 | head -1)
# Used in the background only: the job becomes the program itself.
at_fake_time() { exec env LD_PRELOAD="$libfaketime" FAKETIME="$1" FAKETIME_DONT_RESET=1 "${@:2}"; }
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

"$tray" >"$work/tray.txt" &
pids+=($!)
sleep 1
home=$work/home
mkdir -p "$home/.config/vantor"
echo '{"capture_frequency": 30}' >"$home/.config/vantor/settings.json"
HOME=$home TZ=UTC at_fake_time "@2022-07-31 09:00:30" "$vantor" >"$work/vantor.txt" 2>&1 &
app=$!
pids+=($app)
quiet_home=$work/quiet
mkdir -p "$quiet_home/.config/vantor"
echo '{"capture_frequency": 30, "track_windows": false}' >"$quiet_home/.config/vantor/settings.json"
HOME=$quiet_home TZ=UTC at_fake_time "@2022-07-31 09:00:30" "$vantor" >"$work/quiet.txt" 2>&1 &
quiet=$!
pids+=($quiet)
HOME=$work TZ=UTC at_fake_time "@2022-07-31 09:00:30" "$peer" >"$work/peer.txt" 2>&1 &
other=$!
pids+=($other)

ticks=$(getconf CLK_TCK)
# utime + stime in clock ticks (fields 14 and 15 after the command name)
cpu() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

sleep "$warmup"
a0=$(cpu $app)
p0=$(cpu $other)
q0=$(cpu $quiet)
sleep "$seconds"
a1=$(cpu $app)
p1=$(cpu $other)
q1=$(cpu $quiet)
ar=$(rss $app)
pr=$(rss $other)
qr=$(rss $quiet)
grep -q docked "$work/tray.txt" || echo "note: no tray icon docked"
xdotool search --onlyvisible --name '^VANTOR$' >/dev/null && echo "note: the VANTOR window was visible"

awk -v s="$seconds" -v t="$ticks" -v a="$((a1 - a0))" -v p="$((p1 - p0))" -v ar="$ar" -v pr="$pr" \
    -v q="$((q1 - q0))" -v qr="$qr" 'BEGIN {
    ac = a / t; pc = p / t; qc = q / t
    printf "idle %d s (after %d s warm-up)\n", s, '"$warmup"'
    printf "  vantor: CPU %.2f s = %.4f %% of one core, RSS %.1f MiB\n", ac, 100 * ac / s, ar / 1024
    printf "  vantor without window recording: CPU %.2f s = %.4f %% of one core, RSS %.1f MiB\n", qc, 100 * qc / s, qr / 1024
    printf "  peer:   CPU %.2f s = %.4f %% of one core, RSS %.1f MiB\n", pc, 100 * pc / s, pr / 1024
    printf "  ratio vantor/peer: CPU %s, RSS %.2f\n", (pc > 0 ? sprintf("%.2f", ac / pc) : "n/a (peer used no measurable CPU)"), ar / pr
    printf "  targets: under 0.1 %% of one core, under 80 MiB resident\n"
}'
