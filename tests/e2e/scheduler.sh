#!/usr/bin/env bash
# The Scheduler as a user drives it, with real input through the X server: a
# right-click on day 14 opens it, a typed time and "&Add ..." open the
# appointment sheet, the text is typed and both pages are shown, OK on the
# sheet and OK on the Scheduler write the one-time schedule file byte for byte,
# and day 14 is drawn marked. The same with Cancel leaves the files as they
# were. Screenshots of the Scheduler and of both pages of the sheet are kept.
source "$(dirname "$0")/e2e-lib.sh"

SHEET="Add New Appointment"

le32() {  # a 32-bit little-endian integer
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}
# The file of one one-time appointment "Call" on the 14th of this month at
# 19:34, without actions, every 1 week.
expected_file() {
  le32 1
  le32 5; printf 'Call\0'
  for _ in 1 2 3; do le32 1; printf '\0'; done
  for v in "$YEAR" "$MONTH" 14 19 34 0 0 0 2 1; do le32 "$v"; done
}

# rect_field LINE KEY: one number of the driver's "rect x= y= w= h=" line.
rect_field() { sed -n "s/.* $2=\(-\?[0-9]*\).*/\1/p" <<<"$1"; }
# centre WHERE: the X screen point in the middle of a driver rect.
centre() {
  echo $((DESKTOP_X + $(rect_field "$1" x) + $(rect_field "$1" w) / 2)) \
       $((DESKTOP_Y + $(rect_field "$1" y) + $(rect_field "$1" h) / 2))
}
shown() { driver dialog "$1" 0 0 >/dev/null; }
gone() { ! shown "$1"; }
# click_in CAPTION ID: a left click on a control of a dialog.
click_in() {
  local where
  where=$(driver dialog "$1" "$2" 10) || fail "no control $2 in \"$1\""
  xdotool mousemove --sync $(centre "$where") click 1
  sleep 0.3
}
# grab NAME CAPTION: a screenshot of the dialog alone.
grab() {
  local where
  where=$(driver dialog "$2" 0 10) || fail "no \"$2\" to grab"
  sleep 0.5
  "$IMPORT" -window root -crop "$(rect_field "$where" w)x$(rect_field "$where" h)+$((DESKTOP_X + $(rect_field "$where" x)))+$((DESKTOP_Y + $(rect_field "$where" y)))" \
    +repage "$E2E_OUT/$1.png"
  echo "screenshot: $E2E_OUT/$1.png"
}
# ink: the pixels of day 14's number in the colour it is drawn in.
ink() {
  driver pixels 22/17/14 "$INK" | sed -n 's/^pixels count=\([0-9]*\) .*/\1/p'
}

# add_on_14 TIME TEXT BUTTON [SHOTS]: right-click day 14, add an appointment
# through the sheet with both pages shown, end the Scheduler with BUTTON (1 OK,
# 2 Cancel); SHOTS keeps screenshots on the way.
add_on_14() {
  xdotool mousemove --sync $(centre "$(driver rect 22/17/14)") click 3
  until_true 10 shown Scheduler || fail "a right-click on day 14 opened no Scheduler"
  click_in Scheduler 1007
  xdotool type --delay 100 "$1"
  click_in Scheduler 5
  until_true 10 shown "$SHEET" || fail "\"&Add ...\" opened no sheet"
  click_in "$SHEET" 1048
  xdotool type --delay 100 "$2"
  [[ -n ${4:-} ]] && grab scheduler_add_page "$SHEET"
  # The "Actions" tab, the second on the sheet's tab control (its id is 12320).
  local tabs
  tabs=$(driver dialog "$SHEET" 12320 10) || fail "the sheet has no tabs"
  xdotool mousemove --sync $((DESKTOP_X + $(rect_field "$tabs" x) + 85)) \
    $((DESKTOP_Y + $(rect_field "$tabs" y) + 10)) click 1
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
  eval "$(xdotool search --name ' - Wine desktop$' getwindowgeometry --shell | sed -n 's/^\([XY]\)=/DESKTOP_\1=/p')"
  [[ -n ${DESKTOP_X:-} && -n ${DESKTOP_Y:-} ]] || fail "no Wine desktop on the X screen"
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
  quit_app
}

on_one_date scheduler
echo "scheduler: all checks passed"
