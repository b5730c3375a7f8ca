#!/usr/bin/env bash
# A second start while the program runs hidden in the tray, with its border
# shown and then hidden: the second copy ends by itself without touching the
# settings or the schedule file, and the running copy's window is shown in front.
source "$(dirname "$0")/e2e-lib.sh"

SECOND_PID=
cleanup() {
  stop_app || true
  if [[ -n "$SECOND_PID" ]]; then
    kill "$SECOND_PID" 2>/dev/null || true
    wait "$SECOND_PID" 2>/dev/null || true
  fi
}
trap cleanup EXIT

# hide_into_tray: a click on the empty desktop takes the focus; in the tray
# and not on top, the window hides.
hide_into_tray() {
  xdotool $(pointer_to $((DESKTOP_X + 900)) $((DESKTOP_Y + 700))) click 1
  until_true 10 eval '[[ $(STATE=$(driver info); field window visible) == 0 ]]' ||
    fail "the window did not hide into the tray"
}

# settings: the settings file without [Reminders], the alarms' record that
# the running copy writes as its clock goes on.
settings() {
  tr -d '\r' <"$1" | awk '/^\[/{skip = ($0 == "[Reminders]")} !skip'
}

# start_second: starts the program again and waits for that copy to end.
start_second() {
  local status=0
  (cd "$E2E_WORK" && exec wine QUELMARIS.EXE) >>"$E2E_WORK/second.log" 2>&1 &
  SECOND_PID=$!
  until_true 30 eval '! kill -0 "$SECOND_PID" 2>/dev/null' || fail "the second copy is still running"
  wait "$SECOND_PID" || status=$?
  SECOND_PID=
  expect_eq "exit code of the second copy" "$status" 0
}

second_copy() {
  trap cleanup EXIT
  printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\n' >"$INI"
  schedule_file "$(date -d "$YEAR-$MONTH-14 09:00" +%s)" "Kept" >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
  start_app winxp >/dev/null
  local caption
  caption=$(sed -n 's/^caption=//p' <<<"$STATE")
  find_desktop
  # Every start writes "WorkDir": without it, the settings show whether a copy started.
  sed -i '/^WorkDir=/d' "$INI"
  cp "$INI" "$E2E_WORK/kept.ini"
  cp "$E2E_WORK/QUELMARIS.EXE.reg_dat" "$E2E_WORK/kept.reg_dat"

  local border
  for border in shown hidden; do
    if [[ $border == hidden ]]; then
      driver dblclick 22 >/dev/null
      STATE=$(driver info)
      (( (0x$(sed -n 's/^style=\([0-9a-f]*\).*/\1/p' <<<"$STATE") & 0x00C00000) == 0 )) ||
        fail "the double-click left the caption"
      cp "$INI" "$E2E_WORK/kept.ini"
    fi
    hide_into_tray
    start_second
    until_true 10 eval '[[ $(STATE=$(driver info); field window visible) == 1 ]]' ||
      fail "border $border: the running copy did not show its window"
    until_true 10 eval '[[ $(driver front) == "front=$caption" ]]' ||
      fail "border $border: the running copy is not in front: $(driver front)"
    echo "ok: border $border: the running copy came to the front"
    expect_eq "main windows" "$(driver count "$caption")" "count=1"
    cmp <(settings "$E2E_WORK/kept.ini") <(settings "$INI") || fail "the second copy changed the settings"
    cmp "$E2E_WORK/kept.reg_dat" "$E2E_WORK/QUELMARIS.EXE.reg_dat" || fail "the second copy changed the schedule file"
    echo "ok: border $border: settings and schedule file untouched"
  done
  quit_app
}

on_one_date second_copy
echo "second_copy: all checks passed"
