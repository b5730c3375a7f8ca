#!/usr/bin/env bash
# Real input through the X server (xdotool on the Xvfb display): the arrow
# keys browse the months and Escape comes back, as the month's picture on the
# screen shows; F1 without a help file shows the built-in help; a double-click
# on a day drops the border and title, and a second one brings them back.
source "$(dirname "$0")/e2e-lib.sh"

count() {  # count PATH RRGGBB -> "count area"
  driver pixels "$@" | sed -n 's/^pixels count=\([0-9]*\) runs=[0-9]* area=\([0-9]*\)$/\1 \2/p'
}
picture_is() {  # picture_is RRGGBB: nine tenths of the picture in that colour
  local n area
  read -r n area < <(count 21/23 "$1")
  ((n * 10 >= area * 9))
}
# centre_of PATH: "X Y" on the X screen of a child's centre.
centre_of() {
  local where x y w h
  where=$(driver rect "$1")
  x=$(sed -n 's/.* x=\(-\?[0-9]*\).*/\1/p' <<<"$where")
  y=$(sed -n 's/.* y=\(-\?[0-9]*\).*/\1/p' <<<"$where")
  w=$(sed -n 's/.* w=\([0-9]*\).*/\1/p' <<<"$where")
  h=$(sed -n 's/.* h=\([0-9]*\).*/\1/p' <<<"$where")
  echo $((DESKTOP_X + x + w / 2)) $((DESKTOP_Y + y + h / 2))
}
has_caption() {
  STATE=$(driver info)
  (( (16#$(field style style) & 16#00C00000) == 16#00C00000 ))
}
# The pointer goes back to the screen's middle when an xdotool client ends:
# each move and what is done there is one xdotool call.
press_keys_on() {  # press_keys_on PATH KEY...: click the child to activate, then the keys
  local path=$1
  shift
  xdotool $(pointer_to $(centre_of "$path")) click 1 sleep 0.3 key --delay 20 "$@"
}
double_click() {
  xdotool $(pointer_to $(centre_of "$1")) click --repeat 2 --delay 80 1
}

real_input() {
  printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\n' >"$INI"
  local next previous
  next=$(LC_ALL=C date -d "$YEAR-$MONTH-01 +1 month" +%B)
  previous=$(LC_ALL=C date -d "$YEAR-$MONTH-01 -1 month" +%B)
  "$CONVERT" -size 64x48 xc:'rgb(0,0,255)' -type truecolor BMP3:"$E2E_WORK/$MONTH_NAME.BMP"
  "$CONVERT" -size 64x48 xc:'rgb(0,255,0)' -type truecolor BMP3:"$E2E_WORK/$next.BMP"
  "$CONVERT" -size 64x48 xc:'rgb(255,0,0)' -type truecolor BMP3:"$E2E_WORK/$previous.BMP"

  start_app winxp >/dev/null
  find_desktop

  until_true 10 picture_is 0000FF || fail "this month's picture is not shown"
  press_keys_on 22/17/15 Right
  until_true 10 picture_is 00FF00 || fail "Right did not show $next"
  echo "ok: Right shows $next"
  press_keys_on 22/17/15 Left Left
  until_true 10 picture_is FF0000 || fail "Left twice did not show $previous"
  echo "ok: Left twice shows $previous"
  press_keys_on 22/17/15 Escape
  until_true 10 picture_is 0000FF || fail "Escape did not come back to $MONTH_NAME"
  echo "ok: Escape comes back to $MONTH_NAME"

  press_keys_on 22/17/15 F1
  until_true 10 shown "Quelmaris Help" || fail "F1 without a help file showed no built-in help"
  grab builtin_help "Quelmaris Help"
  click_in "Quelmaris Help" 1
  until_true 10 gone "Quelmaris Help" || fail "OK did not close the built-in help"
  echo "ok: F1 without a help file shows the built-in help"

  has_caption || fail "no title at the start"
  double_click 22/17/15
  until_true 10 eval '! has_caption' || fail "a double-click on a day did not drop the title"
  echo "ok: a double-click drops border and title"
  double_click 22/17/15
  until_true 10 has_caption || fail "a second double-click did not bring the title back"
  echo "ok: a second double-click brings them back"
  quit_app
}

on_one_date real_input
echo "real input: all checks passed"
