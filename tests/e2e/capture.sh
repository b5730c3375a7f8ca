#!/usr/bin/env bash
# Capture with real X input, told it runs on Windows 98: a test window shows a
# pattern ImageMagick made; "C&apture..." hides the calendar; a drag over the
# pattern from bottom-right to top-left opens "Capture Picture" with its
# preview; OK saves the month's BMP, which ImageMagick reads with the dragged
# size and the pattern's pixels, and the picture pane shows it at once when
# it is the shown month. A second capture for another year goes into that
# year's folder and leaves the pane alone.
source "$(dirname "$0")/e2e-lib.sh"

IDM_CAPTURE=112
IDYES=6
DIALOG="Capture Picture"
# The pattern's window is topmost: it lies clear of the calendar and of the
# dialog and message boxes in the middle of the screen, which snapshots read
# from the screen.
PATTERN_X=780
PATTERN_Y=560
PATTERN_SIZE=200x150
PATTERN_PID=
PATTERN_FOUND=

stop_pattern() {
  if [[ -n "$PATTERN_PID" ]]; then
    kill "$PATTERN_PID" 2>/dev/null || true
    wait "$PATTERN_PID" 2>/dev/null || true
  fi
  PATTERN_PID=
}

window_visible() {  # window_visible 0|1
  STATE=$(driver info)
  [[ $(field window visible) == "$1" ]]
}

# one_file DIR NAME: the only file in DIR named NAME in any case.
one_file() {
  local found
  found=$(find "$1" -maxdepth 1 -type f -iname "$2")
  [[ $(wc -l <<<"$found") == 1 && -n "$found" ]] || fail "expected one $2 in $1, found: '$found'"
  echo "$found"
}

# same_pixels A B: every pixel of the two pictures alike.
same_pixels() {
  local differing
  differing=$("$COMPARE" -metric AE "$1" "$2" null: 2>&1 || true)
  [[ "$differing" == 0 ]] || fail "$1 and $2 differ in $differing pixels"
}

# shows PICTURE SNAPSHOT: the snapshot is the picture stretched, up to the
# rounding of the stretch (neighbouring pattern pixels differ by a few steps).
shows() {
  local size differing area
  size=$("$IDENTIFY" -format '%wx%h' "$2")
  "$CONVERT" "$1" -sample "$size!" "$E2E_WORK/stretched.bmp"
  differing=$("$COMPARE" -metric AE -fuzz 4% "$E2E_WORK/stretched.bmp" "$2" null: 2>&1 || true)
  area=$(( ${size%x*} * ${size#*x} ))
  [[ "$differing" =~ ^[0-9]+$ ]] && ((differing * 50 <= area))
}

# drag X1 Y1 X2 Y2: one real drag in desktop pixels, pressed at the first point.
drag() {
  xdotool $(pointer_to $((DESKTOP_X + $1)) $((DESKTOP_Y + $2))) sleep 0.3 mousedown 1 sleep 0.2 \
    mousemove --sync $((DESKTOP_X + ($1 + $3) / 2)) $((DESKTOP_Y + ($2 + $4) / 2)) sleep 0.2 \
    mousemove --sync $((DESKTOP_X + $3)) $((DESKTOP_Y + $4)) sleep 0.3 mouseup 1
}

# pattern_drawn: the screen shows the whole pattern where its window is. The
# window shows before its process draws it, and the selection freezes the
# screen as it is.
pattern_drawn() {
  "$IMPORT" -silent -window root -crop "$PATTERN_SIZE+$((DESKTOP_X + PATTERN_X))+$((DESKTOP_Y + PATTERN_Y))" \
    +repage -type truecolor BMP3:"$E2E_WORK/on_screen.bmp" &&
    [[ $("$COMPARE" -metric AE "$E2E_WORK/on_screen.bmp" "$E2E_WORK/pattern.bmp" null: 2>&1) == 0 ]]
}

# capture_region X Y W H: the command, then a drag over the pattern from its
# bottom-right to its top-left corner (pattern pixels), up to the dialog.
capture_region() {
  until_true 10 pattern_drawn || fail "the pattern is not on the screen"
  driver syscommand $IDM_CAPTURE
  until_true 10 window_visible 0 || fail "the calendar did not hide"
  local selection
  selection=$(driver find QuelmarisCaptureScreen 10)
  [[ $selection != none ]] || fail "the selection did not start"
  # The drag starts on the pattern: the selection must cover it on the display.
  until_true 10 x_on_top "$selection" "$PATTERN_FOUND" || fail "the selection is not over the pattern"
  drag $((PATTERN_X + $1 + $3)) $((PATTERN_Y + $2 + $4)) $((PATTERN_X + $1)) $((PATTERN_Y + $2))
  driver dialog "$DIALOG" 0 10 >/dev/null || fail "no $DIALOG dialog after the drag"
  window_visible 1 || fail "the calendar is not back for the dialog"
  "$CONVERT" "$E2E_WORK/pattern.bmp" -crop "$3x$4+$1+$2" +repage -type truecolor \
    BMP3:"$E2E_WORK/expected.bmp"
  # The dialog may show before its preview is drawn.
  until_true 10 eval 'driver snap "$DIALOG:23" "$E2E_WORK/preview.bmp" &&
    shows "$E2E_WORK/expected.bmp" "$E2E_WORK/preview.bmp"' || fail "the preview does not show the capture"
  echo "ok: the drag shows its $3x$4 picture in the preview"
}

# saved: the dialog has closed, and nothing else of the program is shown (no
# question, no message) once it has done what OK started.
saved() {
  until_true 10 gone "$DIALOG" || fail "the dialog stayed after OK"
  expect_eq "windows after saving" "$(driver windows)" "windows none"
}

# saved_as FILE W H: the file ImageMagick reads holds the dragged pixels.
has_size() { [[ $("$IDENTIFY" -format '%m %wx%h' "$1" 2>/dev/null) == "BMP3 $2x$3" ]]; }
saved_as() {
  # The program writes and flushes the file after the question is answered.
  until_true 10 has_size "$@" || true
  expect_eq "size of $(basename "$1")" "$("$IDENTIFY" -format '%m %wx%h' "$1")" "BMP3 $2x$3"
  same_pixels "$1" "$E2E_WORK/expected.bmp"
  echo "ok: $1 holds the pattern's pixels"
}

capture() {
  trap 'stop_pattern; stop_app' EXIT
  printf '[Quelmaris]\r\nPosX=40\r\nPosY=40\r\nWidth=260\r\nHeight=420\r\nSetInSysTray=0\r\n' >"$INI"
  # The month's picture so far, and the pattern to capture.
  "$CONVERT" -size 64x48 xc:'rgb(0,0,255)' -type truecolor BMP3:"$E2E_WORK/$MONTH_NAME.BMP"
  "$CONVERT" -size $PATTERN_SIZE xc: -channel R -fx '(i+20)/255' -channel G -fx '(j+50)/255' \
    -channel B -fx '(100+i/2-j/3)/255' +channel -type truecolor BMP3:"$E2E_WORK/pattern.bmp"

  start_app win98 >/dev/null
  find_desktop
  wine "$E2E_DRIVER" pattern "$(winepath -w "$E2E_WORK/pattern.bmp")" $PATTERN_X $PATTERN_Y &
  PATTERN_PID=$!
  PATTERN_FOUND=$(driver find QmPattern 10)
  [[ $PATTERN_FOUND != none ]] || fail "the pattern window did not show"

  # This month, this year: the work folder's picture is replaced and shown at once.
  capture_region 30 20 140 110
  screenshot capture_dialog
  driver syscommand $IDM_CAPTURE
  expect_eq "a second capture meanwhile" "$(driver messagebox Quelmaris 10)" \
    "messagebox text=Already capturing.  Try again later."
  driver combo "$DIALOG:1031" $((MONTH - 1))
  driver settext "$DIALOG:1013" "$YEAR"
  driver button "$DIALOG:1"
  expect_eq "the old picture" "$(driver messagebox Quelmaris 10 $IDYES)" \
    "messagebox text=This File Already Exists. Do You Want To Overwrite It?"
  saved
  saved_as "$(one_file "$E2E_WORK" "$MONTH_NAME.BMP")" 140 110
  cp "$E2E_WORK/expected.bmp" "$E2E_WORK/first.bmp"
  driver snap 21/23 "$E2E_WORK/pane.bmp"
  shows "$E2E_WORK/first.bmp" "$E2E_WORK/pane.bmp" || fail "the pane does not show the new picture"
  echo "ok: the pane shows the new $MONTH_NAME picture at once"
  screenshot capture_pane

  # Next month of another year: into that year's folder; the pane stays.
  local other=2001 next
  [[ $YEAR == 2001 ]] && other=2002
  next=$(LC_ALL=C date -d "$YEAR-$MONTH-01 +1 month" +%B)
  capture_region 110 60 60 40
  driver combo "$DIALOG:1031" $((MONTH % 12))
  driver settext "$DIALOG:1013" "$other"
  driver button "$DIALOG:1"
  saved
  saved_as "$(one_file "$E2E_WORK/$other" "$next.BMP")" 60 40
  driver snap 21/23 "$E2E_WORK/pane.bmp"
  shows "$E2E_WORK/first.bmp" "$E2E_WORK/pane.bmp" || fail "the pane changed for another year"
  echo "ok: $next $other is in its year's folder and the pane keeps $MONTH_NAME"
  quit_app
}

on_one_date capture
echo "capture: all checks passed"
