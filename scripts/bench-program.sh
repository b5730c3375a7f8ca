#!/usr/bin/env bash
# The whole program against a bare Win32 window, side by side under the same
# Wine in one run: the time until each shows its window, then, with both
# idle, the CPU each takes over QM_IDLE_SECONDS (30) and the resident memory
# each holds at the end. EXE measures another build of the program instead.
#   scripts/bench-program.sh [EXE]
set -euo pipefail
source "$(dirname "$0")/wine-lib.sh"
cd "$QM_ROOT"

"$QM_ROOT/scripts/install-deps.sh"
"$QM_ROOT/scripts/build-libical.sh"
cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build/win32 --target quelmaris bare_window start_timing
idle=${QM_IDLE_SECONDS:-30}

# Each program from a fresh folder of its own, the calendar without settings
# or schedule files.
work=$QM_ROOT/build/bench-program
rm -rf "$work"
mkdir -p "$work/bare" "$work/calendar"
cp build/win32/bench/bare_window.exe "$work/bare/"
cp "${1:-build/win32/bin/QUELMARIS.EXE}" "$work/calendar/QUELMARIS.EXE"
cp -r build/win32/bin/zoneinfo "$work/calendar/"

qm_make_prefix test virtual
rm -f "$WINEPREFIX/drive_c/windows/Quelmaris.INI"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -f "$WINEPREFIX/drive_c/windows/Quelmaris.INI"
  qm_stop_session
}
trap cleanup EXIT
qm_start_xvfb
qm_start_wineserver

# The Linux process that has the program file mapped.
pid_of() {
  local pid
  for pid in $(pgrep -f "$(basename "$1")"); do
    if grep -qF "$1" "/proc/$pid/maps" 2>/dev/null; then echo "$pid"; return 0; fi
  done
  return 1
}
# CPU time of a process in clock ticks, user and system.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

names=(bare calendar)
programs=("$work/bare/bare_window.exe" "$work/calendar/QUELMARIS.EXE")
declare -A shown pid
for i in 0 1; do
  name=${names[$i]}
  # To a file: the program started inherits the output and keeps it open.
  (cd "$(dirname "${programs[$i]}")" &&
   wine "$QM_ROOT/build/win32/bench/start_timing.exe" "$(winepath -w "${programs[$i]}")" \
     >"$work/$name.shown")
  shown[$name]=$(tr -d '\r' <"$work/$name.shown")
  pid[$name]=$(pid_of "${programs[$i]}")
  pids+=("${pid[$name]}")
done

declare -A before
for name in "${names[@]}"; do before[$name]=$(cpu_ticks "${pid[$name]}"); done
sleep "$idle"
hz=$(getconf CLK_TCK)
printf '%-10s %12s %14s %22s\n' "" "window shown" "resident KiB" "CPU over ${idle} s idle"
for name in "${names[@]}"; do
  ticks=$(( $(cpu_ticks "${pid[$name]}") - ${before[$name]} ))
  printf '%-10s %9s ms %14s %19s ms\n' "$name" "${shown[$name]}" "$(rss_kib "${pid[$name]}")" \
    $(( ticks * 1000 / hz ))
done
echo "calendar minus bare: $(( $(rss_kib "${pid[calendar]}") - $(rss_kib "${pid[bare]}") )) KiB resident"
