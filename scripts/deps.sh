#!/usr/bin/env bash
# Installs the Debian packages VANTOR builds, tests and benchmarks with; quick when all are present.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools libxkbcommon-dev
  qt6-translations-l10n qt6-l10n-tools
  libsqlite3-dev libsqlitecpp-dev sqlite3
  libxcb1-dev libxcb-randr0-dev libxcb-shm0-dev libxcb-screensaver0-dev libsystemd-dev dbus-daemon
  libturbojpeg0-dev libjpeg-dev
  libgtest-dev libgmock-dev
  xvfb xdotool imagemagick fonts-noto-cjk x11-utils
  mingw-w64 wine64 wine wixl
  faketime tzdata
  tcl dpkg-dev
  libbenchmark-dev hyperfine scrot libvips-tools
  clang libclang-rt-14-dev
)

# One query for the whole list; packages dpkg has never heard of print nothing and count as missing.
declare -A installed=()
while read -r name status; do
  if [ "$status" = "installed" ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "deps: installing ${missing[*]}" >&2
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
