#!/usr/bin/env bash
# What the user sees: the month's picture, seven weekday letters, one cell a
# day with today's in the current-day colour, and the running clock; as drawn
# on the screen. The screenshot is kept.
source "$(dirname "$0")/e2e-lib.sh"

rm -f "$INI"
cat >"$INI" <<'INI'
[Quelmaris]
PosX=100
PosY=50
Width=300
Height=420
BottomBar=Clock
INI
month=$(LC_ALL=C date +%B)
today=$(date +%-d)
days=$(date -d "$(date +%Y-%m-01) +1 month -1 day" +%-d)
# A pure blue picture for this month, by name in the program's folder.
convert-im6.q16 -size 64x48 xc:'rgb(0,0,255)' -type truecolor BMP3:"$E2E_WORK/$month.BMP"

start_app winxp
screenshot calendar_display

count() {  # count PATH RRGGBB [PERCENT] -> "count runs area"
  driver pixels "$@" | sed -n 's/^pixels count=\([0-9]*\) runs=\([0-9]*\) area=\([0-9]*\)$/\1 \2 \3/p'
}

read -r blue _ area < <(count 21/23 0000FF)
(( blue * 10 >= area * 9 )) || fail "the picture shows $blue blue pixels of $area"
echo "ok: the picture fills its window ($blue of $area pixels)"

# Letters only: the line under them is in the weekday colour too.
read -r _ weekday_runs _ < <(count 22/18 800080 70)
read -r _ sunday_runs _ < <(count 22/18 FFFF00 70)
expect_eq "weekday letters" "$weekday_runs" 6
expect_eq "Sunday letters" "$sunday_runs" 1

cells=$(grep -c ' parent=17 ' <<<"$STATE")
expect_eq "day cells" "$cells" "$days"

read -r red _ _ < <(count "22/17/$today" FF0000)
(( red > 0 )) || fail "today's cell shows no current-day colour"
other=$(( today == 1 ? 2 : 1 ))
read -r other_red _ _ < <(count "22/17/$other" FF0000)
read -r other_black _ _ < <(count "22/17/$other" 000000)
expect_eq "current-day colour in another cell" "$other_red" 0
(( other_black > 0 )) || fail "day $other shows no number"
echo "ok: today's cell ($today) is drawn in the current-day colour"

read -r clock _ _ < <(count 22/20 00FF00)
(( clock > 0 )) || fail "the clock shows nothing"
echo "ok: the clock is drawn ($clock pixels)"
quit_app
echo "calendar display: all checks passed"
