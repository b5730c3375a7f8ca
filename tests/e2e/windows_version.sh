#!/usr/bin/env bash
# The capture command depends on the Windows version the program is told it
# runs on: an NT version refuses it with a message and nothing else happens;
# on Windows 98 (the Windows 95 family) it hides the window and starts the
# selection without a message, and a click without dragging brings the
# window back without asking anything.
source "$(dirname "$0")/e2e-lib.sh"

# Out of the tray, so the window stays shown when a message box takes the focus.
printf '[Quelmaris]\r\nSetInSysTray=0\r\n' >"$INI"
IDM_CAPTURE=112

window_visible() {  # window_visible 0|1
  STATE=$(driver info)
  [[ $(field window visible) == "$1" ]]
}

for version in winxp win10; do
  start_app $version >/dev/null
  driver syscommand $IDM_CAPTURE
  expect_eq "on $version" "$(driver messagebox Quelmaris)" "messagebox text=Capture not available in Windows NT"
  # Once the message is gone and the program has taken what it was sent, nothing else shows.
  until_true 10 gone Quelmaris || fail "the message stayed on $version"
  expect_eq "windows after the message on $version" "$(driver windows)" "windows none"
  window_visible 1 || fail "the window hid on $version"
  quit_app
done

start_app win98 >/dev/null
driver syscommand $IDM_CAPTURE
selection=$(driver find QuelmarisCaptureScreen 10)
[[ $selection != none ]] || fail "the selection did not start on win98"
until_true 10 x_on_top "$selection" || fail "the selection is not on the display"
expect_eq "windows on win98" "$(driver windows)" 'window QuelmarisCaptureScreen ""'
window_visible 0 || fail "the window did not hide on win98"
xdotool $(pointer_to 400 300) sleep 0.3 click 1
until_true 10 window_visible 1 || fail "the window did not come back after a click"
expect_eq "windows after a click" "$(driver windows)" "windows none"
echo "ok: on win98 a click without dragging brings the window back and asks nothing"
quit_app
echo "windows version: all checks passed"
