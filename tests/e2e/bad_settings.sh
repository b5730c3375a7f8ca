#!/usr/bin/env bash
# Settings files that could start the window off the screen or shrunken: a
# monitor that is gone, a negative size, and values that are no numbers or
# out of their range. Each start shows the calendar whole on the screen, the
# arrow keys browse it (as the month picture shows), and the file is left
# with a place and size on the screen.
source "$(dirname "$0")/e2e-lib.sh"

picture_is() {  # picture_is RRGGBB: nine tenths of the picture in that colour
  local n area
  read -r n area < <(driver pixels 21/23 "$1" | sed -n 's/^pixels count=\([0-9]*\) runs=[0-9]* area=\([0-9]*\)$/\1 \2/p')
  ((n * 10 >= area * 9))
}

# on_screen WHAT X Y W H: the rectangle lies within the screen and is no
# smaller than the smallest stored size allows.
on_screen() {
  local what=$1 x=$2 y=$3 w=$4 h=$5
  ((x >= 0 && y >= 0 && x + w <= SW && y + h <= SH)) || fail "$what: $x,$y ${w}x$h is not on the ${SW}x$SH screen"
  ((w >= 119 && h >= 199)) || fail "$what: ${w}x$h is too small"
  echo "ok: $what $x,$y ${w}x$h is on the screen"
}

# start_with NAME SETTINGS: start with that settings file, then check the
# window, browse forward and back with real keys, quit, check the file.
start_with() {
  local name=$1 where
  printf '%b' "$2" >"$INI"
  start_app winxp >/dev/null
  on_screen "$name window" "$(field window x)" "$(field window y)" "$(field window w)" "$(field window h)"
  until_true 10 picture_is 0000FF || fail "$name: this month's picture is not shown"
  where=$(driver rect 22/17/15)
  xdotool $(pointer_to $(centre "$where")) click 1 sleep 0.3 key Right
  until_true 10 picture_is 00FF00 || fail "$name: Right did not show the next month"
  xdotool $(pointer_to $(centre "$where")) click 1 sleep 0.3 key Escape
  until_true 10 picture_is 0000FF || fail "$name: Escape did not come back"
  echo "ok: $name browses"
  quit_app
  on_screen "$name stored" "$(ini_value Quelmaris PosX)" "$(ini_value Quelmaris PosY)" \
    $(($(ini_value Quelmaris Width) - 1)) $(($(ini_value Quelmaris Height) - 1))
}

bad_settings() {
  local screen next
  screen=$(driver screen)
  SW=$(sed -n 's/.*w=\([0-9]*\).*/\1/p' <<<"$screen")
  SH=$(sed -n 's/.*h=\([0-9]*\).*/\1/p' <<<"$screen")
  next=$(LC_ALL=C date -d "$YEAR-$MONTH-01 +1 month" +%B)
  "$CONVERT" -size 64x48 xc:'rgb(0,0,255)' -type truecolor BMP3:"$E2E_WORK/$MONTH_NAME.BMP"
  "$CONVERT" -size 64x48 xc:'rgb(0,255,0)' -type truecolor BMP3:"$E2E_WORK/$next.BMP"
  find_desktop

  start_with "gone monitor" '[Quelmaris]\r\nPosX=5000\r\nPosY=3000\r\nWidth=300\r\nHeight=420\r\n'
  start_with "far top left" '[Quelmaris]\r\nPosX=-4000\r\nPosY=-3000\r\n'
  start_with "negative size" '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=-50\r\nHeight=0\r\n'
  start_with "garbage" '[Quelmaris]\r\nPosX=x\r\nPosY=?\r\nWidth=x\r\nHeight=wide\r\nShowAppt=7\r\nBrowseSeconds=-5\r\nPicture_Part=150\r\nPicture_H2W_Ratio=-2\r\nW_Factor=-3\r\n[Fonts]\r\nTitleFont=\r\nMonthBold=9\r\n[Schedule]\r\nMonthFontH=99999\r\n'
  expect_eq "ShowAppt stored back" "$(ini_value Quelmaris ShowAppt)" 1
  expect_eq "empty title face stored back" "$(ini_value Fonts TitleFont)" "Times New Roman"
  expect_eq "MonthBold stored back" "$(ini_value Fonts MonthBold)" 0
}

on_one_date bad_settings
echo "bad settings: all checks passed"
