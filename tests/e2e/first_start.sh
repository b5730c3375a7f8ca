#!/usr/bin/env bash
# The first start in a clean prefix: the window's place, size, frame and
# caption, and exactly which keys the settings file holds afterwards; then a
# second start with a hand-edited settings file.
source "$(dirname "$0")/e2e-lib.sh"

first_start() {
  rm -f "$INI"
  screen=$(driver screen)
  sw=$(sed -n 's/.*w=\([0-9]*\).*/\1/p' <<<"$screen")
  sh=$(sed -n 's/.*h=\([0-9]*\).*/\1/p' <<<"$screen")

  start_app winxp
  expect_eq "window x" "$(field window x)" $((sw - 220))
  expect_eq "window y" "$(field window y)" $((sh - 296))
  expect_eq "window width" "$(field window w)" 219
  expect_eq "window height" "$(field window h)" 269
  style=$(field style style)
  (( (16#$style & 16#00CD0000) == 16#00CD0000 )) || fail "border and title missing: style $style"
  (( (16#$style & 16#00020000) == 0 )) || fail "a minimise box: style $style"
  exstyle=$(field style exstyle)
  (( (16#$exstyle & 16#00000008) == 0 )) || fail "on top at the first start: exstyle $exstyle"
  expect_eq "caption" "$(grep -m1 '^caption=' <<<"$STATE" | cut -d= -f2-)" \
    "Quelmaris - $MONTH_NAME $DAY, $YEAR"
  screenshot first_start
  # What only a file or colour dialog, a sound or the start-up link needs is
  # not loaded yet (Wine itself brings ole32 into every program with a window,
  # and the tray icon, on by default, shell32).
  expect_mapped NO comctl32.dll comdlg32.dll winspool.drv compstui.dll oleaut32.dll winmm.dll \
    msacm32.dll
  echo "ok: the idle program maps no library of the common dialogs, sounds or start-up link"
  quit_app

  expect_eq "[Quelmaris] keys" "$(ini_keys Quelmaris | tr '\n' ' ')" \
    "BottomBar Height Maximized PosX PosY SetInSysTray ShowAppt WavToPlay Width WorkDir "
  expect_eq "[Fonts] keys" "$(ini_keys Fonts | tr '\n' ' ')" \
    "$(for e in Title Clock Month CurrentDay TitleSunday; do printf '%s\n' ${e}Font ${e}Italic ${e}Bold; done | sort | tr '\n' ' ')"
  expect_eq "[Colors] keys" "$(ini_keys Colors | tr '\n' ' ')" \
    "$(for e in CurrentDay Days Background BottomBar TitleDays TitleSunday; do printf '%s\n' ${e}R ${e}G ${e}B; done | sort | tr '\n' ' ')"
  expect_eq "[Schedule] keys" "$(ini_keys Schedule | tr '\n' ' ')" ""
  expect_eq "BottomBar" "$(ini_value Quelmaris BottomBar)" NoBar
  expect_eq "ShowAppt" "$(ini_value Quelmaris ShowAppt)" 1
  expect_eq "Width" "$(ini_value Quelmaris Width)" 220
  expect_eq "Height" "$(ini_value Quelmaris Height)" 270
  expect_eq "WorkDir ends in the program's folder" "$(ini_value Quelmaris WorkDir | sed 's/.*\\\(.*\\\)$/\1/')" "$E2E_NAME\\"

  # Second start: the hand-edited values are the ones the window shows.
  sed -i 's/^Width=.*/Width=300\r/; s/^PosX=.*/PosX=100\r/; s/^PosY=.*/PosY=50\r/' "$INI"
  start_app winxp
  expect_eq "edited width" "$(field window w)" 299
  expect_eq "edited x" "$(field window x)" 100
  expect_eq "edited y" "$(field window y)" 50
  quit_app
  expect_eq "Width stored again" "$(ini_value Quelmaris Width)" 300
}

on_one_date first_start
echo "first start: all checks passed"
