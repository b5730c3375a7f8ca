#!/usr/bin/env bash
# Builds QUELMARIS.EXE and starts the calendar under Wine on your X display.
set -euo pipefail
source "$(dirname "$0")/wine-lib.sh"
cd "$QM_ROOT"

if [[ -z "${DISPLAY:-}" ]]; then
  cat >&2 <<'MSG'
No X display: DISPLAY is not set, so the calendar has nowhere to appear.
Run this from a desktop session, or log in with X forwarding (ssh -X), or start
a virtual screen and watch it with a VNC viewer, for example:
    Xvfb :1 -screen 0 1280x1024x24 &  export DISPLAY=:1
then run this command again.
MSG
  exit 1
fi

"$QM_ROOT/scripts/install-deps.sh"
"$QM_ROOT/scripts/build-libical.sh"
cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build/win32 --target quelmaris

qm_make_prefix run host
echo "Starting build/win32/bin/QUELMARIS.EXE (settings: $WINEPREFIX/drive_c/windows/Quelmaris.INI)"
cd build/win32/bin
exec wine QUELMARIS.EXE
