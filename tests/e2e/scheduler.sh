#!/usr/bin/env bash
# The Scheduler as a user drives it, with real input through the X server: a
# right-click on day 14 opens it, a typed time and "&Add ..." open the
# appointment sheet, the text is typed and both pages are shown, OK on the
# sheet and OK on the Scheduler write the one-time schedule file byte for byte,
# and day 14 is drawn marked. The same with Cancel leaves the files as they
# were. Enter in the time box adds as "&Add ..." does and the Scheduler stays
# open; Enter on the list is OK. Screenshots of the Scheduler, of both pages of
# the sheet and of a two-line text in the list are kept.
source "$(dirname "$0")/e2e-lib.sh"

SHEET="Add New Appointment"

# The file of one one-time appointment "Call" on the 14th of this month at
# 19:34, without actions, every 1 week.
expected_file() {
  le32 1
  le32 5; printf 'Call\0'
  for _ in 1 2 3; do le32 1; printf '\0'; done
  for v in "$YEAR" "$MONTH" 14 19 34 0 0 0 2 1; do le32 "$v"; done
}

# ink: the pixels of day 14's number in the colour it is drawn in.
ink() {
  driver pixels 22/17/14 "$INK" | sed -n 's/^pixels count=\([0-9]*\) .*/\1/p'
}

# add_on_14 TIME TEXT BUTTON [SHOTS]: right-click day 14, add an appointment
# through the sheet with both pages shown, end the Scheduler with BUTTON (1 OK,
# 2 Cancel); SHOTS keeps screenshots on the way.
add_on_14() {
  xdotool $(pointer_to $(centre "$(driver rect 22/17/14)")) click 3
  until_true 10 shown Scheduler || fail "a right-click on day 14 opened no Scheduler"
  click_in Scheduler 1007
  xdotool type --delay 20 "$1"
  click_in Scheduler 5
  until_true 10 shown "$SHEET" || fail "\"&Add ...\" opened no sheet"
  click_in "$SHEET" 1048
  xdotool type --delay 20 "$2"
  [[ -n ${4:-} ]] && grab scheduler_add_page "$SHEET"
  # The "Actions" tab, the second on the sheet's tab control (its id is 12320).
  local tabs
  tabs=$(driver dialog "$SHEET" 12320 10) || fail "the sheet has no tabs"
  xdotool $(pointer_to $((DESKTOP_X + $(rect_field "$tabs" x) + 85)) \
    $((DESKTOP_Y + $(rect_field "$tabs" y) + 10))) click 1
  until_true 10 driver dialog "$SHEET" 1049 0 >/dev/null || fail "the Actions page did not show"
  [[ -n ${4:-} ]] && grab scheduler_actions_page "$SHEET"
  click_in "$SHEET" 1
  until_true 10 gone "$SHEET" || fail "OK did not close the sheet"
  [[ -n ${4:-} ]] && grab scheduler "Scheduler"
  click_in Scheduler "$3"
  until_true 10 gone Scheduler || fail "the Scheduler did not close"
  driver wait 10 >/dev/null
}

scheduler() {
  printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\nShowAppt=1\r\n' >"$INI"
  rm -f "$E2E_WORK"/QUELMARIS.EXE.re?_dat
  # Today is drawn in its own colour.
  INK=000000
  ((DAY == 14)) && INK=FF0000
  start_app winxp >/dev/null
  find_desktop
  local plain marked
  plain=$(ink)

  add_on_14 "7:34PM" "Call" 1 shots
  expected_file >"$E2E_WORK/expected.reg_dat"
  expect_eq "size of the .reg_dat" "$(stat -c %s "$E2E_WORK/QUELMARIS.EXE.reg_dat")" 68
  cmp "$E2E_WORK/expected.reg_dat" "$E2E_WORK/QUELMARIS.EXE.reg_dat" || fail "the .reg_dat is not the appointment's bytes"
  echo "ok: the .reg_dat holds 7:34 PM \"Call\" on $YEAR-$MONTH-14 byte for byte"
  expect_eq "the .rep_dat" "$(od -An -tx1 "$E2E_WORK/QUELMARIS.EXE.rep_dat" | tr -d ' \n')" 00000000
  until_true 10 eval '(( $(ink) > plain ))' || { screenshot scheduler_day_marked; fail "day 14 is not drawn marked ($(ink) against $plain)"; }
  marked=$(ink)
  echo "ok: day 14 is drawn marked (ink $plain, then $marked)"
  screenshot scheduler_day_marked

  cp "$E2E_WORK/QUELMARIS.EXE.reg_dat" "$E2E_WORK/kept.reg_dat"
  cp "$E2E_WORK/QUELMARIS.EXE.rep_dat" "$E2E_WORK/kept.rep_dat"
  add_on_14 "8:15AM" "Dentist" 2
  cmp "$E2E_WORK/kept.reg_dat" "$E2E_WORK/QUELMARIS.EXE.reg_dat" || fail "Cancel changed the .reg_dat"
  cmp "$E2E_WORK/kept.rep_dat" "$E2E_WORK/QUELMARIS.EXE.rep_dat" || fail "Cancel changed the .rep_dat"
  echo "ok: Cancel leaves both files as they were"
  expect_eq "ink of day 14 after Cancel" "$(ink)" "$marked"

  xdotool $(pointer_to $(centre "$(driver rect 22/17/14)")) click 3
  until_true 10 shown Scheduler || fail "a right-click on day 14 opened no Scheduler"
  click_in Scheduler 1007
  xdotool type --delay 20 "10:20AM"
  xdotool key Return
  until_true 10 shown "$SHEET" || fail "Enter in the time box opened no sheet"
  shown Scheduler || fail "Enter in the time box closed the Scheduler"
  click_in "$SHEET" 1048
  xdotool type --delay 20 "First line"
  xdotool key Return
  xdotool type --delay 20 "Second line"
  click_in "$SHEET" 1
  until_true 10 gone "$SHEET" || fail "OK did not close the sheet"
  shown Scheduler || fail "the Scheduler closed with the sheet"
  grab scheduler_two_line_text Scheduler
  click_in Scheduler 1006
  xdotool key Return
  until_true 10 gone Scheduler || fail "Enter on the list did not end the Scheduler"
  driver wait 10 >/dev/null
  expect_eq "appointments in the .reg_dat" "$(head -c 4 "$E2E_WORK/QUELMARIS.EXE.reg_dat" | od -An -tu4 | tr -d ' ')" 2
  LC_ALL=C grep -qzaP 'First line\r\nSecond line' "$E2E_WORK/QUELMARIS.EXE.reg_dat" \
    || fail "the two-line text is not in the .reg_dat as typed"
  echo "ok: Enter in the time box added, Enter on the list saved, the text kept its line break"
  quit_app
}

on_one_date scheduler
echo "scheduler: all checks passed"
