#!/usr/bin/env bash
# What the user sees: the month's picture, seven weekday letters, one cell a
# day with today's in the current-day colour, and the running clock with the
# time of day (read against ImageMagick's drawings of the figures); as drawn
# on the screen. The screenshot is kept.
source "$(dirname "$0")/e2e-lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)

count() {  # count PATH RRGGBB [PERCENT] -> "count runs area"
  driver pixels "$@" | sed -n 's/^pixels count=\([0-9]*\) runs=\([0-9]*\) area=\([0-9]*\)$/\1 \2 \3/p'
}

# columns IMAGE: one character a column, 1 where any pixel of it is not black.
columns() {
  "$CONVERT" "$1" -colorspace gray -threshold 0 -scale "$("$CONVERT" "$1" -format '%w' info:)x1!" \
    -threshold 0 -depth 8 txt:- | awk 'NR > 1 { printf "%s", ($0 ~ /#000000|gray\(0\)|black/) ? 0 : 1 }'
}

# The bar's face: Times New Roman bold italic, which the prefix replaces.
CLOCK_FONT=$(fc-match -f '%{file}' 'Liberation Serif:bold:italic')
# bar_time EPOCH: the time as the bar writes it, as read_clock.py reads it.
bar_time() { LC_ALL=C date -d "@$1" '+%-I:%M:%S %p' | sed 's/M$//'; }

# next_tick FILE REFERENCE: snapshots of the clock bar into FILE until one
# differs from REFERENCE (the clock ticked meanwhile), for five seconds at
# most; FROM and TO bound the moment of the last one.
next_tick() {
  local deadline=$((SECONDS + 5))
  while :; do
    FROM=$(date +%s)
    driver snap 22/20 "$1"
    TO=$(date +%s)
    cmp -s "$1" "$2" || return 0
    ((SECONDS < deadline)) || fail "the clock did not change in five seconds"
  done
}

# The clock in two snapshots of the bar a tick apart: the first, read once,
# shows the time of day; the digits that changed must all lie between the
# second colon and the am/pm letter.
check_clock() {
  local attempt before a b green changed problem= from to shown t
  a="$E2E_WORK/clock-a.bmp"
  b="$E2E_WORK/clock-b.bmp"
  for attempt in 1 2 3 4 5; do
    before=$(date +%H%M)
    driver snap 22/20 "$E2E_WORK/clock-0.bmp"
    # After a tick the clock on the screen shows a time after $before.
    next_tick "$a" "$E2E_WORK/clock-0.bmp"
    from=$FROM
    to=$TO
    # The bar shows its last tick's time: a second before the snapshot at most.
    shown=$(python3 "$HERE/read_clock.py" "$a" "$CLOCK_FONT")
    for ((t = from - 1; t <= to; ++t)); do [[ $shown == "$(bar_time "$t")" ]] && break; done
    ((t <= to)) || fail "the clock shows $shown, not a time from $(bar_time $((from - 1))) to $(bar_time "$to")"
    echo "ok: the clock shows $shown, read between $(bar_time $((from - 1))) and $(bar_time "$to")"
    next_tick "$b" "$a"
    # Another minute may change more than the seconds: try again.
    [[ $(date +%H%M) == "$before" ]] || { problem="the minute changed during each reading"; continue; }
    "$CONVERT" "$a" -fill black +opaque '#00FF00' "$E2E_WORK/clock-green.bmp"
    "$CONVERT" "$a" "$b" -compose difference -composite "$E2E_WORK/clock-changed.bmp"
    green=$(columns "$E2E_WORK/clock-green.bmp")
    changed=$(columns "$E2E_WORK/clock-changed.bmp")
    [[ $green == *1* ]] || { problem="the clock shows nothing"; continue; }  # not drawn yet?
    awk -v green="$green" -v changed="$changed" '
      BEGIN {
        # Runs of green columns, then the five widest gaps between them: the
        # spaces of "hh : mm : ss  p" that part six groups.
        n = 0
        for (x = 1; x <= length(green); ++x) {
          on = substr(green, x, 1) == "1"
          if (on && !was) { ++n; first[n] = x }
          if (on) last[n] = x
          was = on
        }
        if (n < 6) { print "FAIL: the clock shows " n " groups of ink, not 6"; exit 1 }
        for (i = 1; i < n; ++i) gap[i] = first[i + 1] - last[i]
        for (k = 1; k <= 5; ++k) {
          best = 0
          for (i = 1; i < n; ++i) if (!cut[i] && (best == 0 || gap[i] > gap[best])) best = i
          cut[best] = 1
        }
        group = 1
        for (i = 1; i <= n; ++i) {
          if (!(group in from)) from[group] = first[i]
          to[group] = last[i]
          if (cut[i]) ++group
        }
        lo = length(changed); hi = 0
        for (x = 1; x <= length(changed); ++x)
          if (substr(changed, x, 1) == "1") { if (x < lo) lo = x; hi = x }
        if (hi == 0) { print "FAIL: the clock did not change"; exit 1 }
        if (lo <= to[4] || hi >= from[6]) {
          print "FAIL: columns " lo "-" hi " changed, the seconds are between " to[4] " and " from[6]
          exit 1
        }
        print "ok: the clock changed in columns " lo "-" hi ", within the seconds (" to[4] "-" from[6] ")"
      }' || fail "the clock's seconds"
    return 0
  done
  fail "$problem"
}

calendar_display() {
  rm -f "$INI"
  cat >"$INI" <<'INI'
[Quelmaris]
PosX=100
PosY=50
Width=300
Height=420
BottomBar=Clock
INI
  # A pure blue picture for this month, by name in the program's folder.
  "$CONVERT" -size 64x48 xc:'rgb(0,0,255)' -type truecolor BMP3:"$E2E_WORK/$MONTH_NAME.BMP"

  start_app winxp >/dev/null
  screenshot calendar_display

  read -r blue _ area < <(count 21/23 0000FF)
  (( blue * 10 >= area * 9 )) || fail "the picture shows $blue blue pixels of $area"
  echo "ok: the picture fills its window ($blue of $area pixels)"

  # Letters only: the line under them is in the weekday colour too.
  read -r _ weekday_runs _ < <(count 22/18 800080 70)
  read -r _ sunday_runs _ < <(count 22/18 FFFF00 70)
  expect_eq "weekday letters" "$weekday_runs" 6
  expect_eq "Sunday letters" "$sunday_runs" 1

  STATE=$(driver info)
  cells=$(grep -c ' parent=17 ' <<<"$STATE")
  expect_eq "day cells" "$cells" "$DAYS_IN_MONTH"

  read -r red _ _ < <(count "22/17/$DAY" FF0000)
  (( red > 0 )) || fail "today's cell shows no current-day colour"
  other=$(( DAY == 1 ? 2 : 1 ))
  read -r other_red _ _ < <(count "22/17/$other" FF0000)
  read -r other_black _ _ < <(count "22/17/$other" 000000)
  expect_eq "current-day colour in another cell" "$other_red" 0
  (( other_black > 0 )) || fail "day $other shows no number"
  echo "ok: today's cell ($DAY) is drawn in the current-day colour"

  check_clock
  quit_app
}

on_one_date calendar_display
echo "calendar display: all checks passed"
