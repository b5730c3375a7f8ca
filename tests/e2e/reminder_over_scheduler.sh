#!/usr/bin/env bash
# A reminder fires while the Scheduler is open, all with real input: the
# reminder opens over the Scheduler; after OK on it the calendar stays disabled
# under the Scheduler, so a right-click on a day (below the Scheduler) opens no
# second one; an appointment added in the Scheduler and OK leave both the
# reminded appointment and the new one in the file.
source "$(dirname "$0")/e2e-lib.sh"
REMINDER="You Have An Appointment:"

reminder_over_scheduler() {
  # Tall enough that the last row of days lies below the Scheduler, which opens centred over it.
  printf '[Quelmaris]\r\nPosX=100\r\nPosY=20\r\nWidth=300\r\nHeight=660\r\nShowAppt=1\r\n' >"$INI"
  local second target
  # Started at :35 to :40, the appointment of the next minute leaves time to open the Scheduler.
  second=$(date +%-S)
  if ((second > 40)); then sleep $((95 - second)); elif ((second < 35)); then sleep $((35 - second)); fi
  target=$(( ($(date +%s) / 60 + 1) * 60 ))
  schedule_file "$target" "Stand-up" >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
  printf '\0\0\0\0' >"$E2E_WORK/QUELMARIS.EXE.rep_dat"
  start_app winxp >/dev/null
  find_desktop

  xdotool mousemove --sync $(centre "$(driver rect 22/17/14)") click 3
  until_true 10 shown Scheduler || fail "a right-click on day 14 opened no Scheduler"
  until_true 40 shown "$REMINDER" || fail "no reminder by $(date +%T)"
  expect_eq "window in front" "$(driver front)" "front=$REMINDER"
  grab reminder_over_scheduler "$REMINDER"
  click_in "$REMINDER" 1
  until_true 10 gone "$REMINDER" || fail "OK did not close the reminder"

  STATE=$(driver info)
  expect_eq "calendar enabled under the Scheduler" "$(field window enabled)" 0
  until_true 10 eval '[[ $(driver front) == "front=Scheduler" ]]' ||
    fail "the Scheduler did not get the focus back: $(driver front)"
  echo "ok: the Scheduler is in front again"
  local last
  last=$(driver rect "22/17/$DAYS_IN_MONTH")
  xdotool mousemove --sync $(centre "$last") click 3
  sleep 1
  expect_eq "Schedulers open" "$(driver count Scheduler)" "count=1"

  add_in_scheduler "1:15PM" "Lunch"
  click_in Scheduler 1
  until_true 10 gone Scheduler || fail "the Scheduler did not close"
  expect_eq "appointments in the file" "$(schedule_texts "$E2E_WORK/QUELMARIS.EXE.reg_dat")" "Stand-up|Lunch"
  STATE=$(driver info)
  expect_eq "calendar enabled after the Scheduler" "$(field window enabled)" 1
  quit_app
}

on_one_date reminder_over_scheduler
echo "reminder_over_scheduler: all checks passed"
