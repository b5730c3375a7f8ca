#!/usr/bin/env bash
# Installs the Debian packages that building and testing need. Idempotent:
# returns at once when everything is already there.
set -euo pipefail

packages=(
  cmake make ninja-build g++ clang libclang-rt-14-dev ccache
  googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
  wine wine32:i386 wine64 fonts-wine fonts-liberation2
  xvfb x11-utils imagemagick xdotool fontconfig
  # Europe/Berlin for the zone tests; dateutil remakes the recurrence reference table
  tzdata python3 python3-dateutil
  # judges of the iCalendar files
  python3-icalendar python3-recurring-ical-events
  # sound checks (a PulseAudio null sink, parec, WAVs from sox) and the link reader
  pulseaudio pulseaudio-utils sox liblnk-utils
)

missing=()
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  missing=("${packages[@]}")
else
  for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
  done
fi
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages: ${missing[*]}; run this as root (it uses apt-get)." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
dpkg --add-architecture i386
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=300 update -qq
apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
