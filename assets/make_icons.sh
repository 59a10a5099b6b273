#!/usr/bin/env bash
# Renders the app icon (same shapes as app_icon.svg) with ImageMagick's drawing primitives, then
# packs the six sizes of the Windows icon. Run after changing the design; the results are committed.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 1024x1024 xc:none \
  -fill '#1565C0' -draw 'roundrectangle 32,32 991,991 192,192' \
  -fill '#90CAF9' -draw 'roundrectangle 144,768 879,823 28,28' \
  -fill '#FFFFFF' -draw 'roundrectangle 240,744 271,847 16,16' \
  -fill '#FFC107' -draw 'roundrectangle 496,728 527,863 16,16' \
  -fill '#FFFFFF' -draw 'roundrectangle 752,744 783,847 16,16' \
  -fill '#FFFFFF' -draw 'circle 512,416 784,416' \
  -fill '#0D47A1' -draw 'circle 512,416 712,416' \
  -fill '#42A5F5' -draw 'circle 512,416 616,416' \
  -fill '#E3F2FD' -draw 'circle 456,360 492,360' \
  -filter Lanczos -resize 256x256 -depth 8 app_icon.png
tmp=$(mktemp -d)
for s in 16 24 32 48 64 256; do convert app_icon.png -resize ${s}x${s} "$tmp/$s.png"; done
convert "$tmp"/{16,24,32,48,64,256}.png -depth 8 app_icon.ico
rm -rf "$tmp"
