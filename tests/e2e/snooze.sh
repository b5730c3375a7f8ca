#!/usr/bin/env bash
# A reminder put off with Snooze through real clicks and keys. An appointment
# with a program (a probe that writes its command line down) fires as the
# program starts; its reminder is snoozed for 1 minute: it closes, comes back
# a minute later with its first date line, and the program ran only once. A
# screenshot of the reminder with its Snooze controls is kept.
source "$(dirname "$0")/e2e-lib.sh"
PROBE=$5
REMINDER="You Have An Appointment:"
SNOOZE_MINUTES=1040
SNOOZE=1041

snooze() {
  local tools="$E2E_WORK/tools"
  mkdir -p "$tools"
  cp "$PROBE" "$tools/probe.exe"
  local program
  program=$(winepath -w "$tools/probe.exe")
  # write_minute MINUTE: the settings, and the appointment at MINUTE.
  write_minute() {
    printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\n' >"$INI"
    { le32 1
      schedule_record "Call the office" "$program" "" "" 0 "$1"
    } >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
    printf '\0\0\0\0' >"$E2E_WORK/QUELMARIS.EXE.rep_dat"
  }
  start_firing write_minute
  expect_eq "the minutes box at the start" "$(driver dialogtext "$REMINDER" $SNOOZE_MINUTES)" "text=5"
  grab snooze_reminder "$REMINDER"
  until_true 10 test -f "$tools/probe.exe.txt" || fail "the program did not run"
  mv "$tools/probe.exe.txt" "$tools/first-run.txt"

  # A click into the box, its text selected and replaced by typing, then Snooze.
  click_in "$REMINDER" $SNOOZE_MINUTES
  xdotool key ctrl+a End shift+Home
  xdotool type --delay 100 1
  expect_eq "the minutes box typed into" "$(driver dialogtext "$REMINDER" $SNOOZE_MINUTES)" "text=1"
  click_in "$REMINDER" $SNOOZE
  local snoozed=$(date +%s)
  until_true 10 gone "$REMINDER" || fail "Snooze did not close the reminder"
  expect_eq "Reminders/Snooze1 kept" "$(ini_value Reminders Snooze1 | cut -f7)" "Call the office"
  echo "ok: snoozed at $(date -d "@$snoozed" +%T)"

  until_true 90 shown "$REMINDER" || fail "the reminder did not come back by $(date +%T)"
  local back=$(date +%s)
  ((back >= snoozed + 59 && back <= snoozed + 65)) ||
    fail "the reminder came back $((back - snoozed)) s after Snooze, 60 expected"
  echo "ok: it came back $((back - snoozed)) s after Snooze"
  expect_eq "text" "$(driver dialogtext "$REMINDER" 1012)" "text=Call the office"
  expect_eq "the first date line" "$(driver dialogtext "$REMINDER" 1014)" "text=$(moment_text "$FIRED_MINUTE" "|")"
  click_in "$REMINDER" 1
  until_true 10 gone "$REMINDER" || fail "OK did not close the reminder"
  quit_app
  [[ ! -e "$tools/probe.exe.txt" && ! -e "$tools/probe.exe.txt.part" ]] || fail "the program ran again"
  echo "ok: the program ran once"
}

snooze
echo "snooze: all checks passed"
