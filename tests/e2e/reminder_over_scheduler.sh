#!/usr/bin/env bash
# A reminder fires while the Scheduler is open, all with real input: the
# reminder opens in its minute, not before, over the Scheduler; after OK on it
# the calendar stays disabled under the Scheduler, so a right-click on a day
# (below the Scheduler) opens no second one; an appointment added in the
# Scheduler and OK leave both the reminded appointment and the new one in the
# file.
source "$(dirname "$0")/e2e-lib.sh"
REMINDER="You Have An Appointment:"

# not_early: fails when a reminder shows and the look ended before the
# appointment's minute (target).
not_early() {
  shown "$REMINDER" && (($(date +%s) < target)) && fail "a reminder before the appointment's minute"
  return 0
}

reminder_over_scheduler() {
  local attempt target
  for attempt in 1 2 3; do
    # Tall enough that the last row of days lies below the Scheduler, which opens centred over it.
    printf '[Quelmaris]\r\nPosX=100\r\nPosY=20\r\nWidth=300\r\nHeight=660\r\nShowAppt=1\r\n' >"$INI"
    # The first minute that begins 8 s or more from now: time to start and open the Scheduler.
    target=$(( ($(date +%s) + 8) / 60 * 60 + 60 ))
    schedule_file "$target" "Stand-up" >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
    printf '\0\0\0\0' >"$E2E_WORK/QUELMARIS.EXE.rep_dat"
    start_app winxp >/dev/null
    find_desktop
    xdotool $(pointer_to $(centre "$(driver rect 22/17/14)")) click 3
    until_true 10 eval 'shown Scheduler || shown "$REMINDER"' || fail "a right-click on day 14 opened no Scheduler"
    shown Scheduler && break
    not_early
    # A slow start: the minute came first, and its reminder took the click.
    echo "the reminder opened before the Scheduler did; once more"
    click_in "$REMINDER" 1
    until_true 10 gone "$REMINDER" || fail "OK did not close the reminder"
    quit_app
  done
  shown Scheduler || fail "$attempt starts in a row were too slow to open the Scheduler before the minute"
  echo "ok: the Scheduler opened $((target - $(date +%s))) s before the appointment's minute (attempt $attempt)"
  # Not before its minute.
  until (($(date +%s) >= target)); do
    not_early
    sleep 0.2
  done
  until_true 60 shown "$REMINDER" || fail "no reminder by $(date +%T)"
  local seen=$(date +%s)
  ((seen / 60 * 60 == target)) || fail "the reminder appeared at $(date -d "@$seen" +%T), not in $(date -d "@$target" +%R)"
  echo "ok: the reminder appeared at $(date -d "@$seen" +%T), in its minute"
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
  xdotool $(pointer_to $(centre "$last")) click 3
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
