#!/usr/bin/env bash
# Installs the Debian packages VANTOR builds, tests and benchmarks with; quick when all are present.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools libxkbcommon-dev
  qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n qt6-l10n-tools
  libsqlite3-dev libsqlitecpp-dev sqlite3
  libxcb1-dev libxcb-randr0-dev libxcb-shm0-dev
  libturbojpeg0-dev libjpeg-dev
  libgtest-dev libgmock-dev
  xvfb xdotool imagemagick fonts-noto-cjk x11-utils
  mingw-w64 wine64 wine
  faketime
  libbenchmark-dev hyperfine scrot libvips-tools
  clang libclang-rt-14-dev
)

missing=()
while read -r name status; do
  [ "$status" = "installed" ] || missing+=("$name")
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
# dpkg-query prints nothing for packages it has never heard of.
for p in "${packages[@]}"; do
  dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "deps: installing ${missing[*]}" >&2
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
