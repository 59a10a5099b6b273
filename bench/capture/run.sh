#!/usr/bin/env bash
# run.sh [build-dir] [runs]
# Captures a desktop-like picture on 1920x1080 and 3840x2160 Xvfb displays, once per process,
# with orvex_capture_once (engine + plug-in, quality 90) and with `scrot -o -q 90`, alternating,
# and prints the median times, their ratio, peak memory and JPEG sizes. On 3840x2160 it then
# opens five windows and compares the capture that keeps them out (five patterns) with the
# capture without patterns.
# Build first: cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_BUILD_BENCH=ON
#              cmake --build build/bench --target orvex_capture_once
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/bench}
runs=${2:-15}
ours=$build/bench/capture/orvex_capture_once
[ -x "$ours" ] || { echo "missing $ours; build it first" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A desktop: title and task bars, a side panel, a window of text lines and a photo-like area.
desktop() {
  local w=$1 h=$2 out=$3
  local pw=$((w * 2 / 5)) ph=$((h * 2 / 5))
  local lines=$((h / 30)) args=()
  for ((i = 0; i < lines; i++)); do
    args+=(-annotate "+$((w / 5 + 20))+$((90 + i * 26))"
           "$i: the quick brown fox jumps over the lazy dog, 0123456789 (status: ok) ~/work/file_$i.txt")
  done
  convert -size "${pw}x${ph}" -seed 7 plasma:fractal -blur 0x1 "$tmp/photo.png"
  convert -size "${w}x${h}" xc:'#dfe3e8' \
    -fill '#2b3038' -draw "rectangle 0,0 $w,36" \
    -fill '#1e2228' -draw "rectangle 0,$((h - 44)) $w,$h" \
    -fill '#f4f5f7' -draw "rectangle 0,36 $((w / 6)),$((h - 44))" \
    -fill white -stroke '#9aa3ad' -draw "rectangle $((w / 5)),60 $((w - w / 10)),$((h - 80))" \
    -stroke none -fill '#1b1f24' -pointsize 15 "${args[@]}" \
    "$tmp/photo.png" -geometry "+$((w - w / 10 - pw - 30))+$((h / 3))" -composite \
    "$out"
}

for size in 1920x1080 3840x2160; do
  w=${size%x*} h=${size#*x}
  desktop "$w" "$h" "$tmp/desktop_$size.png"
  echo "$size ($runs runs each):"
  # No window manager: the picture's window sits at 0,0 and covers the screen.
  redact=no
  [ "$size" = 3840x2160 ] && redact=yes
  "$root/tests/support/with_xvfb.sh" "${size}x24" bash -c '
    display -geometry +0+0 -borderwidth 0 "$1" & viewers=$!
    xdotool search --sync --onlyvisible --classname display >/dev/null
    sleep 1
    python3 "$2" "$3" "$4" "$5" -- scrot -o -q 90
    status=$?
    if [ $status -eq 0 ] && [ "$6" = yes ]; then
      # Five 800x600 windows of the same picture, each kept out by its own pattern.
      patterns=()
      for i in 1 2 3 4 5; do
        display -title "Excluded window $i" -resize 800x600! -geometry "+$((i * 600 - 400))+$((i * 250))" \
          -borderwidth 0 "$1" & viewers="$viewers $!"
        xdotool search --sync --onlyvisible --name "Excluded window $i" >/dev/null
        patterns+=(--exclude "excluded window $i")
      done
      sleep 1
      echo "five excluded windows:"
      python3 "$2" --names five-excluded,no-patterns "$3" "$4" "$5" "${patterns[@]}" -- "$5"
      status=$?
    fi
    kill $viewers
    exit $status' _ \
    "$tmp/desktop_$size.png" "$root/bench/capture/compare.py" "$runs" "$tmp" "$ours" "$redact"
  cp "$tmp/ours.jpg" "$tmp/ours_$size.jpg"
done
