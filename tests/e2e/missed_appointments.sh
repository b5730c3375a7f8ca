#!/usr/bin/env bash
# An appointment that falls due while the program is closed. The calendar runs
# and is closed; then an appointment with a program (a probe that writes its
# command line down when it runs) is put into the schedule file for the next
# minute. Once that minute has passed the calendar starts again: "Missed
# Appointments" lists the appointment, no reminder opened and the program did
# not run.
source "$(dirname "$0")/e2e-lib.sh"
PROBE=$5
REMINDER="You Have An Appointment:"
MISSED="Missed Appointments"
MISSED_LIST=1061

# missed_line EPOCH TEXT: the list's line for an appointment at that moment.
missed_line() { echo "$(moment_text "$1" " ")  $2"; }

missed_appointments() {
  local tools="$E2E_WORK/tools"
  mkdir -p "$tools"
  cp "$PROBE" "$tools/probe.exe"
  local program
  program=$(winepath -w "$tools/probe.exe")
  printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\n' >"$INI"
  printf '\0\0\0\0' >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
  printf '\0\0\0\0' >"$E2E_WORK/QUELMARIS.EXE.rep_dat"

  local started closed checked t found=
  started=$(date +%s)
  start_app winxp >/dev/null
  # The first tick keeps the minute it starts in.
  until_true 10 eval '[[ -n $(ini_value Reminders LastChecked) ]]' || fail "no LastChecked after the start"
  quit_app
  closed=$(date +%s)
  # The exit kept the last minute checked: one of the run's minutes.
  checked=$(ini_value Reminders LastChecked)
  for ((t = started / 60 * 60; t <= closed; t += 60)); do
    [[ $(date -d "@$t" '+%Y-%m-%d %H:%M') == "$checked" ]] && found=1
  done
  [[ -n $found ]] || fail "LastChecked is '$checked', not a minute from $(date -d "@$started" +%T) to $(date -d "@$closed" +%T)"
  echo "ok: the exit kept LastChecked=$checked"

  local target
  target=$(( $(date +%s) / 60 * 60 + 60 ))
  { le32 1
    schedule_record "Send the report" "$program" "" "" 0 "$target"
  } >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
  until_true 130 eval '(($(date +%s) >= target + 60))' || fail "the clock did not pass the appointment's minute"
  echo "ok: $(date +%T), the appointment's minute $(date -d "@$target" +%R) has passed"

  start_app winxp >/dev/null
  find_desktop
  until_true 30 shown "$MISSED" || fail "no \"$MISSED\" by $(date +%T)"
  # Whatever the start fires opens before the list does.
  gone "$REMINDER" || fail "a reminder opened"
  expect_eq "the missed list" "$(driver dialoglines "$MISSED" $MISSED_LIST)" \
    "$(missed_line "$target" "Send the report")"
  grab missed_appointments "$MISSED"
  click_in "$MISSED" 1
  until_true 10 gone "$MISSED" || fail "OK did not close the list"
  quit_app
  [[ ! -e "$tools/probe.exe.txt" ]] || fail "the appointment's program ran: $(cat "$tools/probe.exe.txt")"
  echo "ok: the program did not run"
}

missed_appointments
echo "missed_appointments: all checks passed"
