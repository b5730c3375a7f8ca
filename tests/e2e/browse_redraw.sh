#!/usr/bin/env bash
# Browse keys from a fresh start without a bottom bar switch the month bar on:
# the day grid must then look, pixel for pixel on the screen, as it does in a
# program that had the month bar from its start and was browsed the same way.
# Checked on every month back to the nearest February, after Escape (bar off
# again, compared with the fresh start) and on the first key forward.
source "$(dirname "$0")/e2e-lib.sh"

VK_ESCAPE=27
VK_LEFT=37
VK_RIGHT=39

# grab NAME: the day grid as the X server shows it, into NAME.png.
grab() {
  local rect x y w h
  rect=$(driver rect 22/17)
  read -r x y w h < <(sed -n 's/^rect x=\(-*[0-9]*\) y=\(-*[0-9]*\) w=\([0-9]*\) h=\([0-9]*\)$/\1 \2 \3 \4/p' <<<"$rect")
  [[ -n "$h" ]] || fail "no place for the day grid: $rect"
  # A repaint may still be under way: wait until two grabs in a row agree.
  local previous="$E2E_WORK/$1-previous.png" different
  "$IMPORT" -window root -crop "${w}x${h}+${x}+${y}" +repage "$previous"
  for _ in $(seq 50); do
    sleep 0.2
    "$IMPORT" -window root -crop "${w}x${h}+${x}+${y}" +repage "$E2E_WORK/$1.png"
    different=$("$COMPARE" -metric AE "$previous" "$E2E_WORK/$1.png" null: 2>&1) || true
    [[ "$different" == 0 ]] && return 0
    mv "$E2E_WORK/$1.png" "$previous"
  done
  fail "the day grid did not settle for $1"
}

# month_after STEPS: "Month Year" of the month STEPS months from today's.
month_after() { LC_ALL=C date -d "$YEAR-$MONTH-15 $1 month" '+%B %Y'; }

# key VK STEPS: a key up in the main window, then wait for the month STEPS
# months from today's to be shown.
key() {
  driver keyup "$1"
  until_true 10 month_is $(date -d "$YEAR-$MONTH-15 $2 month" '+%Y %-m') ||
    fail "$(month_after "$2") is not shown after key $1"
}

# check_month STEPS: the grid holds as many cells as that month has days.
check_month() {
  local first days state rows
  first=$(date -d "$YEAR-$MONTH-15 $1 month" +%Y-%m-01)
  days=$(date -d "$first +1 month -1 day" +%-d)
  state=$(driver info)
  rows=$(grep ' parent=17 ' <<<"$state" | sed 's/.* y=\([0-9]*\) .*/\1/' | sort -u | wc -l)
  expect_eq "$(month_after "$1"): day cells" "$(grep -c ' parent=17 ' <<<"$state")" "$days"
  echo "$(month_after "$1"): $rows week rows"
}

# expect_same NAME REFERENCE: the settled grid now equals the reference
# picture; a stale one never matches.
expect_same() {
  local different
  grab "$1"
  different=$("$COMPARE" -metric AE "$E2E_WORK/$2.png" "$E2E_WORK/$1.png" null: 2>&1) || true
  [[ "$different" == 0 ]] && { echo "ok: $1 equals $2"; return 0; }
  "$COMPARE" "$E2E_WORK/$2.png" "$E2E_WORK/$1.png" "$E2E_OUT/$E2E_NAME-$1-diff.png" 2>/dev/null || true
  fail "$1: $different pixels differ from $2 (see $E2E_OUT/$E2E_NAME-$1-diff.png)"
}

browse_and_compare() {
  # Back to the nearest earlier February (a whole year when today is in one).
  steps_back=$(( (MONTH + 10) % 12 ))
  (( steps_back > 0 )) || steps_back=12

  # Reference: the month bar from the start, so no key changes the layout.
  rm -f "$INI"
  printf '[Quelmaris]\r\nBottomBar=Month\r\n' >"$INI"
  start_app winxp >/dev/null
  for step in $(seq "$steps_back"); do
    key $VK_LEFT "-$step"
    grab "month-bar-back-$step"
  done
  key $VK_ESCAPE 0
  key $VK_RIGHT 1
  grab month-bar-forward
  quit_app

  # A fresh settings file: no bar until the first key.
  rm -f "$INI"
  start_app winxp >/dev/null
  grab no-bar-today
  for step in $(seq "$steps_back"); do
    key $VK_LEFT "-$step"
    check_month "-$step"
    expect_same "back-$step" "month-bar-back-$step"
    if (( step == 1 )); then screenshot "$E2E_NAME-first-key"; fi
  done
  key $VK_ESCAPE 0
  until_true 10 eval '[[ $(ini_value Quelmaris BottomBar) == NoBar ]]' || true
  expect_eq "bar mode after Escape" "$(ini_value Quelmaris BottomBar)" NoBar
  expect_same today-again no-bar-today
  key $VK_RIGHT 1
  check_month 1
  expect_same forward month-bar-forward
  quit_app
}

on_one_date browse_and_compare
echo "browse redraw: all checks passed"
