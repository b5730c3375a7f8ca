#!/usr/bin/env bash
# The schedule file changes on disk while the Scheduler is open (as another
# program would write it): OK in the Scheduler, clicked for real, keeps the
# record written meanwhile and adds the one made in the Scheduler.
source "$(dirname "$0")/e2e-lib.sh"

file_changed_under_scheduler() {
  printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\nShowAppt=1\r\n' >"$INI"
  local when
  when=$(date -d "$YEAR-$MONTH-14 09:00" +%s)
  schedule_file "$when" "Shared" >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
  printf '\0\0\0\0' >"$E2E_WORK/QUELMARIS.EXE.rep_dat"
  start_app winxp >/dev/null
  find_desktop

  xdotool $(pointer_to $(centre "$(driver rect 22/17/14)")) click 3
  until_true 10 shown Scheduler || fail "a right-click on day 14 opened no Scheduler"
  add_in_scheduler "10:00AM" "Mine"
  schedule_file "$when" "Shared" "Theirs" >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
  click_in Scheduler 1
  until_true 10 gone Scheduler || fail "the Scheduler did not close"
  expect_eq "appointments in the file" "$(schedule_texts "$E2E_WORK/QUELMARIS.EXE.reg_dat")" "Shared|Theirs|Mine"
  quit_app
}

on_one_date file_changed_under_scheduler
echo "file_changed_under_scheduler: all checks passed"
