#!/usr/bin/env bash
# scripts/soak.sh HOURS: the real program for HOURS hours of real time, used
# as a person would use it all day: the clock bar running, a reminder every
# minute closed with OK, the Scheduler opened and cancelled every five
# minutes, months browsed forward and back every minute. Prints the
# program's windows, GDI objects and resident memory when its first ten
# minutes are over and at every hour, and fails when the windows or GDI
# objects grow from there, or the memory by more than 2 MiB (see below).
# Not part of the test command: it takes hours.
set -euo pipefail
source "$(dirname "$0")/wine-lib.sh"
cd "$QM_ROOT"
hours=${1:?usage: scripts/soak.sh HOURS}
export TZ=${QM_TEST_ZONE:-Europe/Berlin}

"$QM_ROOT/scripts/install-deps.sh"
"$QM_ROOT/scripts/build-libical.sh"
cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build/win32 --target quelmaris qmdriver
qm_make_prefix test virtual
trap qm_stop_session EXIT
qm_start_lane soak

source tests/e2e/e2e-lib.sh build/win32/bin/QUELMARIS.EXE \
  build/win32/tests/e2e/qmdriver.exe soak "$QM_ROOT/build/soak"
trap 'stop_app; qm_stop_session' EXIT
REMINDER="You Have An Appointment:"
# Memory the program may gain after its first ten minutes: Wine's heap keeps
# what it once took, so a few blocks that land on a fresh page show; a leak
# of one small block per reminder (60 an hour) or per browse step (360 an
# hour) passes this within the first hours only if it is tiny, and any leak
# of a GDI object or window fails at once.
rss_growth_limit_kib=2048

# The program's process is the one start_app started: Wine's loader execs.
rss_kib() {
  sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$APP_PID/status"
}

# usage WHEN: print the figures; the first call keeps them as the baseline.
base_windows=
usage() {
  local line windows gdi rss
  line=$(driver usage)
  windows=$(sed -n 's/.*windows=\([0-9-]*\).*/\1/p' <<<"$line")
  gdi=$(sed -n 's/.*gdi=\([0-9-]*\).*/\1/p' <<<"$line")
  rss=$(rss_kib)
  echo "$(date +%T) $1: windows=$windows gdi=$gdi rss=${rss} KiB"
  [[ -n "$windows" && -n "$rss" ]] || fail "the program's windows or memory cannot be read"
  ((gdi >= 0)) || fail "the program's GDI objects cannot be counted"
  if [[ -z "$base_windows" ]]; then
    base_windows=$windows base_gdi=$gdi base_rss=$rss
    return 0
  fi
  ((windows <= base_windows)) || fail "windows grew from $base_windows to $windows"
  ((gdi <= base_gdi)) || fail "GDI objects grew from $base_gdi to $gdi"
  ((rss - base_rss <= rss_growth_limit_kib)) ||
    fail "resident memory grew by $((rss - base_rss)) KiB, more than $rss_growth_limit_kib"
}

soak() {
  local minutes=$((hours * 60)) first i
  # The first appointment two minutes ahead, then one in every minute.
  first=$((($(date +%s) + 120) / 60 * 60))
  { le32 $((minutes + 10))
    for ((i = 0; i < minutes + 10; i++)); do
      schedule_record "Soak $i" "" "" "" 0 $((first + 60 * i))
    done
  } >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
  printf '\0\0\0\0' >"$E2E_WORK/QUELMARIS.EXE.rep_dat"
  printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\nBottomBar=Clock\r\n' >"$INI"
  start_app winxp >/dev/null
  find_desktop

  for ((i = 0; i < minutes; i++)); do
    until_true 120 shown "$REMINDER" || fail "no reminder for minute $i by $(date +%T)"
    click_in "$REMINDER" 1
    until_true 10 gone "$REMINDER" || fail "OK did not close the reminder of minute $i"
    xdotool $(pointer_to $(centre "$(driver rect 22/17/15)")) click 1 sleep 0.3 \
      key --delay 200 Right Right Right Left Left Left Escape
    if ((i % 5 == 0)); then
      xdotool $(pointer_to $(centre "$(driver rect "22/17/$DAY")")) click 3
      until_true 20 shown Scheduler || fail "a right-click on today opened no Scheduler"
      click_in Scheduler 2
      until_true 10 gone Scheduler || fail "Cancel did not close the Scheduler"
    fi
    if ((i == 10)); then usage "after ten minutes (baseline)"; fi
    if ((i > 0 && i % 60 == 0)); then usage "hour $((i / 60))"; fi
  done
  usage "end, hour $hours"
  quit_app
}

on_one_date soak
echo "soak: $hours h without growth"
