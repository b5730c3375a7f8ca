#!/usr/bin/env bash
# Benchmarks of the portable core: optimised native build, no sanitizers.
set -euo pipefail
source "$(dirname "$0")/wine-lib.sh"
cd "$QM_ROOT"

"$QM_ROOT/scripts/install-deps.sh"
"$QM_ROOT/scripts/build-libical.sh"
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_SANITIZE=OFF -DQM_BENCH=ON >/dev/null
cmake --build build/bench --target core_bench
echo "== Native benchmarks"
taskset -c 0 build/bench/bench/core_bench "$@"

echo "== The same workloads under Wine"
cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build/win32 --target schedule_timing capture_timing scheduler_timing alarm_day_timing browse_timing
qm_make_prefix test virtual
trap qm_stop_session EXIT
qm_start_xvfb
qm_start_wineserver
taskset -c 0 wine build/win32/bench/schedule_timing.exe
echo "== The Scheduler dialog under Wine"
taskset -c 0 wine build/win32/bench/scheduler_timing.exe
echo "== Saving a capture under Wine"
taskset -c 0 wine build/win32/bench/capture_timing.exe
echo "== A day of the calendar's tick with its reminders under Wine"
taskset -c 0 wine build/win32/bench/alarm_day_timing.exe
echo "== Browsing months in the started program under Wine"
taskset -c 0 wine build/win32/bench/browse_timing.exe
