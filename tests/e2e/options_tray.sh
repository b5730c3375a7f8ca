#!/usr/bin/env bash
# The Options dialog as a user drives it, with real input through the X
# server: the system menu opens it, "Always On Top", "Run at Win Startup",
# "Clock" and "Italic" are clicked, OK. Then the window is topmost, the clock
# bar shows, the settings file holds the new keys, and the start-up link is in
# the start-up folder the platform reports, where lnkinfo reads it. OK once
# more without touching the WAV file keeps the alarm sound. The tray icon sits
# in the taskbar of Wine's desktop with the title as its tooltip, goes and
# comes back with the tray setting, and is gone once the program has ended.
# Screenshots of the Options and About dialogs are kept.
source "$(dirname "$0")/e2e-lib.sh"

ALARM='C:\windows\Media\alarm.wav'
LINK_UNIX=

# system_menu KEY...: a click on the caption's icon opens the system menu; the keys choose.
system_menu() {
  STATE=$(driver info)
  xdotool $(pointer_to $((DESKTOP_X + $(field window x) + 8)) $((DESKTOP_Y + $(field window y) + 10))) click 1
  [[ $(driver find '#32768' 10) != none ]] || fail "the system menu did not open"
  xdotool key --delay 20 "$@"
}
# The right end of the taskbar, where the tray draws its icons.
TRAY_W=40
tray_area() {
  local bar
  bar=$(driver tray) || fail "Wine's desktop has no taskbar"
  TRAY_X=$((DESKTOP_X + $(rect_field "$bar" x) + $(rect_field "$bar" w) - TRAY_W))
  TRAY_Y=$((DESKTOP_Y + $(rect_field "$bar" y)))
  TRAY_H=$(rect_field "$bar" h)
}
# tray_colours: how many colours the tray area shows; one when it is empty.
tray_colours() {
  "$IMPORT" -window root -crop "${TRAY_W}x${TRAY_H}+${TRAY_X}+${TRAY_Y}" +repage "$E2E_WORK/tray.png"
  "$CONVERT" "$E2E_WORK/tray.png" -format %k info:
}
# tooltip: the text of the first tooltip shown, or nothing.
tooltip() { driver tray | sed -n 's/^tooltip text="\(.*\)"$/\1/p' | head -1; }
# tray_tip: the tooltip shown once the pointer rests on the tray's icon.
tray_tip() {
  xdotool $(pointer_to $((TRAY_X + TRAY_W - 12)) $((TRAY_Y + TRAY_H / 2)))
  until_true 10 eval '[[ -n $(tooltip) ]]' || true
  tooltip
  xdotool $(pointer_to $((TRAY_X - 300)) $((TRAY_Y - 300)))
}
remove_link() {
  [[ -n "$LINK_UNIX" ]] && rm -f "$LINK_UNIX"
  return 0
}

options_tray() {
  printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\nWavToPlay=%s\r\nShowAppt=1\r\n' "$ALARM" >"$INI"
  LINK_UNIX="$(winepath -u "$(driver startup)")/Quelmaris.LNK"
  trap 'remove_link; stop_app' EXIT
  remove_link
  start_app winxp >/dev/null
  find_desktop
  local caption
  caption=$(sed -n 's/^caption=//p' <<<"$STATE")

  tray_area
  (($(tray_colours) > 1)) || fail "no icon in the tray"
  expect_eq "the tray icon's tooltip" "$(tray_tip)" "$caption"

  system_menu o
  until_true 10 shown Options || fail "\"&Options...\" in the system menu opened no Options dialog"
  grab options_dialog Options
  for id in 104 107 101 1057; do click_in Options "$id"; done
  click_in Options 1
  until_true 10 gone Options || fail "OK did not close the Options dialog"
  driver wait 10 >/dev/null
  STATE=$(driver info)
  (( (16#$(field style exstyle) & 16#8) != 0 )) || fail "the window is not topmost"
  echo "ok: the window is topmost"
  local clock
  clock=$(grep -m1 'id=20 ' <<<"$STATE")
  (($(sed -n 's/.* h=\([0-9]*\).*/\1/p' <<<"$clock") > 0)) || fail "the clock bar is not shown: $clock"
  echo "ok: the clock bar shows"
  expect_eq "OnTop" "$(ini_value Quelmaris OnTop)" 1
  expect_eq "BottomBar" "$(ini_value Quelmaris BottomBar)" Clock
  expect_eq "ShowAppt" "$(ini_value Quelmaris ShowAppt)" 2
  expect_eq "SetInSysTray" "$(ini_value Quelmaris SetInSysTray)" 1
  expect_eq "WavToPlay" "$(ini_value Quelmaris WavToPlay)" "$ALARM"

  [[ -f "$LINK_UNIX" ]] || fail "no link at $LINK_UNIX"
  echo "ok: the link is at $LINK_UNIX"
  local info folder
  info=$(lnkinfo "$LINK_UNIX")
  lnk() { sed -n "s/^[[:space:]]*$1[[:space:]]*: //p" <<<"$info" | head -1; }
  folder="$(winepath -w "$E2E_WORK" | tr -d '\r')\\"
  expect_eq "the link's description" "$(lnk Description)" Quelmaris
  expect_eq "the link's working directory" "$(lnk 'Working directory')" "$folder"
  expect_eq "the link's target" "$(lnk 'Local path')" "${folder}Quelmaris.EXE"

  system_menu o
  until_true 10 shown Options || fail "Options did not open a second time"
  click_in Options 1
  until_true 10 gone Options || fail "OK did not close the Options dialog"
  expect_eq "WavToPlay after OK once more" "$(ini_value Quelmaris WavToPlay)" "$ALARM"

  # The tray setting turned off removes the icon while the program runs
  # (after it ends, Wine's desktop drops the icons of gone windows by itself).
  system_menu o
  until_true 10 shown Options || fail "Options did not open a third time"
  click_in Options 106
  click_in Options 1
  until_true 10 eval '(( $(tray_colours) == 1 ))' || fail "\"Put in System Tray\" off left the icon"
  echo "ok: the icon goes when the tray setting is turned off"
  system_menu o
  until_true 10 shown Options || fail "Options did not open a fourth time"
  click_in Options 106
  click_in Options 1
  until_true 10 eval '(( $(tray_colours) > 1 ))' || fail "\"Put in System Tray\" on showed no icon"
  expect_eq "the tooltip once the icon is back" "$(tray_tip)" "$caption"

  # "About Wine" shares the letter a: the last item is ours.
  system_menu End Return
  until_true 10 shown "About Quelmaris" || fail "\"&About...\" opened no About box"
  grab about_dialog "About Quelmaris"
  click_in "About Quelmaris" 1
  until_true 10 gone "About Quelmaris" || fail "OK did not close the About box"

  quit_app
  until_true 10 eval '(( $(tray_colours) == 1 ))' || fail "the tray icon stayed after the program ended"
  # Nothing to wait for: the pointer rests there as long as a tooltip takes.
  xdotool $(pointer_to $((TRAY_X + TRAY_W - 12)) $((TRAY_Y + TRAY_H / 2)))
  sleep 1.5
  expect_eq "the tray's tooltip after the end" "$(tooltip)" ""
  echo "ok: the tray icon is gone"
}

on_one_date options_tray
echo "options and tray: all checks passed"
