#!/usr/bin/env bash
# Dates past 2037: a schedule file with a one-time appointment in 2040 and a
# yearly one begun this year loads without a message, and browsing with Page
# Down (real keys through the X server) shows the 2040 day bold, and the
# yearly day bold in 2038 and in 2045. Each month reached is checked against
# Python's calendar (its length and the weekday of its 1st, from the grid's
# cells); bold is judged by the ink of the same day without the files.
source "$(dirname "$0")/e2e-lib.sh"

# record TEXT YEAR DAY REPEAT UNIT: one appointment at 10:00 in this month, every 1.
record() {
  le32 $((${#1} + 1)); printf '%s\0' "$1"
  for _ in 1 2 3; do le32 1; printf '\0'; done
  for v in "$2" "$MONTH" "$3" 10 0 0 0 "$4" "$5" 1; do le32 "$v"; done
}

# page_down YEAR: Page Down until this month of YEAR is shown. A month passed
# on the way may look alike, so F1 follows the keys: the built-in help (there
# is no help file here) shows once every key before it has been handled.
page_down() {
  local steps=$(( 12 * ($1 - SHOWN_YEAR) ))
  xdotool key --delay 0 $(printf 'Next %.0s' $(seq "$steps")) F1
  until_true 60 shown "Quelmaris Help" || fail "no help after $steps Page Down keys and F1"
  click_in "Quelmaris Help" 1
  until_true 10 gone "Quelmaris Help" || fail "OK did not close the help"
  month_is "$1" "$MONTH" || fail "$MONTH/$1 is not shown after $steps Page Down keys"
  SHOWN_YEAR=$1
  echo "ok: $MONTH/$1 shown"
}

# ink NAME DAY: NAME becomes the dark pixels of the day's number, read while the month stays.
ink() {
  local count
  count=$(driver pixels "22/17/$2" 000000 | sed -n 's/^pixels count=\([0-9]*\) .*/\1/p')
  [[ -n "$count" ]] || fail "day $2 of $MONTH/$SHOWN_YEAR could not be read"
  month_is "$SHOWN_YEAR" "$MONTH" || fail "the month changed while day $2 was read"
  printf -v "$1" '%s' "$count"
}

# measure LABEL: start, browse to 2038, 2040 and 2045 reading the ink of the two days, quit.
measure() {
  start_app winxp >/dev/null
  shown "Quelmaris 5.0" && fail "$1: a message at start-up"
  find_desktop
  xdotool $(pointer_to $((DESKTOP_X + $(field window x) + $(field window w) / 2)) \
    $((DESKTOP_Y + $(field window y) + 10))) click 1
  SHOWN_YEAR=$YEAR
  page_down 2038
  ink "${1}_2038" "$yearly_day"
  page_down 2040
  ink "${1}_2040" "$one_time_day"
  page_down 2045
  ink "${1}_2045" "$yearly_day"
  [[ $1 == bold ]] && screenshot far_dates_2045
  quit_app
}

far_dates() {
  one_time_day=$(( DAY == 10 ? 11 : 10 ))
  yearly_day=$(( DAY == 8 ? 15 : 8 ))
  printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\nBrowseSeconds=100000\r\n' >"$INI"
  rm -f "$E2E_WORK/QUELMARIS.EXE.reg_dat" "$E2E_WORK/QUELMARIS.EXE.rep_dat"
  measure plain
  { le32 1; record "Trip" 2040 "$one_time_day" 0 2; } >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
  { le32 1; record "Anniversary" "$YEAR" "$yearly_day" 1 0; } >"$E2E_WORK/QUELMARIS.EXE.rep_dat"
  measure bold
  echo "ink plain/bold: yearly 2038 $plain_2038/$bold_2038, one-time 2040 $plain_2040/$bold_2040," \
       "yearly 2045 $plain_2045/$bold_2045"
  (( bold_2038 > plain_2038 )) || fail "the yearly appointment's day in 2038 is not bold"
  (( bold_2040 > plain_2040 )) || fail "the 2040 appointment's day is not bold"
  (( bold_2045 > plain_2045 )) || fail "the yearly appointment's day in 2045 is not bold"
}

on_one_date far_dates
echo "far dates: all checks passed"
