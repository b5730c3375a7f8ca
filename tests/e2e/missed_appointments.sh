#!/usr/bin/env bash
# Appointments that fall due while the program is closed. The calendar runs
# and is closed, which keeps the last minute it checked. Then the record is
# set three minutes back, as a run closed then would have left it, and the
# schedule file gets two appointments with a program (a probe that writes its
# command line down when it runs): one in the recorded minute, one in the
# minute after it. The next start lists the second alone in "Missed
# Appointments", whatever minute it lands in; no reminder opened and the
# program did not run.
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

  local recorded
  recorded=$(($(date +%s) / 60 * 60 - 180))
  sed -i "s/^LastChecked=[^\r]*/LastChecked=$(date -d "@$recorded" '+%Y-%m-%d %H:%M')/" "$INI"
  expect_eq "the record set back" "$(ini_value Reminders LastChecked)" "$(date -d "@$recorded" '+%Y-%m-%d %H:%M')"
  { le32 2
    schedule_record "Seen before" "$program" "" "" 0 "$recorded"
    schedule_record "Send the report" "$program" "" "" 0 "$((recorded + 60))"
  } >"$E2E_WORK/QUELMARIS.EXE.reg_dat"

  start_app winxp >/dev/null
  find_desktop
  until_true 30 shown "$MISSED" || fail "no \"$MISSED\" by $(date +%T)"
  # Whatever the start fires opens before the list does.
  gone "$REMINDER" || fail "a reminder opened"
  expect_eq "the missed list" "$(driver dialoglines "$MISSED" $MISSED_LIST)" \
    "$(missed_line "$((recorded + 60))" "Send the report")"
  grab missed_appointments "$MISSED"
  click_in "$MISSED" 1
  until_true 10 gone "$MISSED" || fail "OK did not close the list"
  quit_app
  [[ ! -e "$tools/probe.exe.txt" ]] || fail "the appointment's program ran: $(cat "$tools/probe.exe.txt")"
  echo "ok: the program did not run"
}

missed_appointments
echo "missed_appointments: all checks passed"
