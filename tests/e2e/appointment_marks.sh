#!/usr/bin/env bash
# Days with appointments in the schedule files beside the program are drawn
# bold ("ShowAppt" 1) and not marked at all with "ShowAppt" 0: a one-time
# appointment from the ".reg_dat" file and a weekly one from ".rep_dat".
source "$(dirname "$0")/e2e-lib.sh"

# record TEXT DAY REPEAT: one appointment at 10:00, no actions, every 1 week.
record() {
  le32 $((${#1} + 1)); printf '%s\0' "$1"
  for _ in 1 2 3; do le32 1; printf '\0'; done
  for v in "$YEAR" "$MONTH" "$2" 10 0 0 0 "$3" 2 1; do le32 "$v"; done
}
write_schedule() {
  { le32 1; record "Dentist" "$one_time_day" 0; } >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
  { le32 1; record "Choir" 1 1; } >"$E2E_WORK/QUELMARIS.EXE.rep_dat"
}

settings() {
  printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\nShowAppt=%s\r\n' "$1" >"$INI"
}

ink() {  # ink DAY: the dark pixels of a day number
  driver pixels "22/17/$1" 000000 | sed -n 's/^pixels count=\([0-9]*\) .*/\1/p'
}

measure() {  # measure LABEL: start, read the ink of the three days, quit
  start_app winxp >/dev/null
  read -r "${1}_one" "${1}_weekly" "${1}_plain" <<<"$(ink $one_time_day) $(ink $weekly_day) $(ink $plain_day)"
  quit_app
}

appointment_marks() {
  rm -f "$E2E_WORK/QUELMARIS.EXE.reg_dat" "$E2E_WORK/QUELMARIS.EXE.rep_dat"
  one_time_day=$(( DAY == 10 ? 11 : 10 ))
  weekly_day=$(( DAY == 8 ? 15 : 8 ))  # the weekly appointment starts on the 1st
  plain_day=$(( DAY == 12 ? 13 : 12 ))
  settings 1
  measure unmarked
  write_schedule
  settings 1
  measure bold
  start_app winxp >/dev/null
  screenshot appointment_marks
  quit_app
  settings 0
  measure hidden

  echo "ink one-time/weekly/plain: unmarked $unmarked_one/$unmarked_weekly/$unmarked_plain," \
       "bold $bold_one/$bold_weekly/$bold_plain, ShowAppt 0 $hidden_one/$hidden_weekly/$hidden_plain"
  (( bold_one > unmarked_one )) || fail "the one-time appointment's day is not bold"
  (( bold_weekly > unmarked_weekly )) || fail "the weekly appointment's day is not bold"
  expect_eq "a day without appointments" "$bold_plain" "$unmarked_plain"
  expect_eq "ShowAppt 0, one-time day" "$hidden_one" "$unmarked_one"
  expect_eq "ShowAppt 0, weekly day" "$hidden_weekly" "$unmarked_weekly"
}

on_one_date appointment_marks
echo "appointment marks: all checks passed"
