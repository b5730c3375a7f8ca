# Shared steps of the end-to-end tests: a work folder with its own copy of
# QUELMARIS.EXE, the program started under Wine, the driver, and checks.
# Expects the Wine environment of the test run (scripts/test.sh sets it up).
set -euo pipefail

E2E_EXE=$1
E2E_DRIVER=$2
E2E_NAME=$3
E2E_OUT=$4
E2E_WORK="$E2E_OUT/$E2E_NAME"
INI="$WINEPREFIX/drive_c/windows/Quelmaris.INI"
APP_PID=
# ImageMagick as the build found it.
CONVERT=${QM_CONVERT:-convert-im6.q16}
IMPORT=${QM_IMPORT:-import-im6.q16}
COMPARE=${QM_COMPARE:-compare-im6.q16}
IDENTIFY=${QM_IDENTIFY:-identify-im6.q16}

rm -rf "$E2E_WORK"
mkdir -p "$E2E_WORK"
cp "$E2E_EXE" "$E2E_WORK/QUELMARIS.EXE"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# One driver for the whole test, fed through named pipes (see driver); it
# ends with the test: when its input closes, or after the test's shell ends.
mkfifo "$E2E_WORK/driver.in" "$E2E_WORK/driver.out"
wine "$E2E_DRIVER" serve <"$E2E_WORK/driver.in" >"$E2E_WORK/driver.out" 2>>"$E2E_WORK/driver.err" &
DRIVER_PID=$!
exec {DRIVER_IN}>"$E2E_WORK/driver.in" {DRIVER_OUT}<"$E2E_WORK/driver.out"
(
  while kill -0 $$ 2>/dev/null; do sleep 1; done
  kill "$DRIVER_PID" 2>/dev/null
) >/dev/null 2>&1 {DRIVER_IN}>&- {DRIVER_OUT}<&- &

# driver COMMAND ARGS...: one command of tests/e2e/qmdriver.cpp, its output
# and its exit status.
driver() {
  local line status=
  (IFS=$'\x1f'; printf '%s\n' "$*") >&"$DRIVER_IN"
  while IFS= read -r line <&"$DRIVER_OUT"; do
    line=${line//$'\r'/}
    if [[ $line == *$'\x1e'* ]]; then
      [[ -z ${line%%$'\x1e'*} ]] || printf '%s\n' "${line%%$'\x1e'*}"
      status=${line#*$'\x1e'}
      break
    fi
    printf '%s\n' "$line"
  done
  if [[ -s "$E2E_WORK/driver.err" ]]; then
    cat "$E2E_WORK/driver.err" >&2
    : >"$E2E_WORK/driver.err"
  fi
  [[ -n "$status" ]] || fail "the driver ended"
  return "$status"
}

stop_app() {
  if [[ -n "$APP_PID" ]] && kill -0 "$APP_PID" 2>/dev/null; then
    driver close >/dev/null 2>&1 || true
    for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
  fi
  APP_PID=
}
trap stop_app EXIT

# start_app VERSION: start the program as the given Windows version reports itself.
start_app() {
  wine reg add 'HKCU\Software\Wine\AppDefaults\QUELMARIS.EXE' /v Version /d "$1" /f >/dev/null 2>&1
  (cd "$E2E_WORK" && exec wine QUELMARIS.EXE) >"$E2E_WORK/wine.log" 2>&1 {DRIVER_IN}>&- {DRIVER_OUT}<&- &
  APP_PID=$!
  STATE=$(driver wait 30)
  grep -q "^window " <<<"$STATE" || fail "the window did not appear"
  echo "$STATE"
}

# quit_app: close through the system menu and wait for the process to end.
quit_app() {
  driver close
  for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID" || true; APP_PID=; return 0; }; sleep 0.1; done
  fail "the program did not end after close"
}

# expect_mapped YES|NO LIBRARY...: whether the running program has each system
# library mapped, as the kernel lists the process's mappings.
expect_mapped() {
  local want=$1 library
  shift
  [[ -n "$APP_PID" && -r "/proc/$APP_PID/maps" ]] || fail "no running program to look into"
  for library in "$@"; do
    if grep -qi "/$library\$" "/proc/$APP_PID/maps"; then
      [[ "$want" == YES ]] || fail "$library is mapped"
    else
      [[ "$want" == NO ]] || fail "$library is not mapped"
    fi
  done
}

# field LINE-PREFIX KEY: a key=value field of the driver's output line.
field() {
  grep -m1 "^$1" <<<"$STATE" | tr ' ' '\n' | sed -n "s/^$2=//p"
}

# ini_keys SECTION: the keys of one section of the settings file, sorted.
ini_keys() {
  tr -d '\r' <"$INI" | awk -v s="[$1]" '/^\[/{in_s = ($0 == s); next} in_s && /=/{sub(/=.*/, ""); print}' | sort
}

ini_value() {
  tr -d '\r' <"$INI" | awk -v s="[$1]" -v k="$2" '/^\[/{in_s = ($0 == s); next} in_s && index($0, k "=") == 1 {print substr($0, length(k) + 2)}'
}

expect_eq() {
  [[ "$2" == "$3" ]] || fail "$1: expected '$3', got '$2'"
  echo "ok: $1 = $3"
}

screenshot() {
  "$IMPORT" -window root "$E2E_OUT/$1.png" && echo "screenshot: $E2E_OUT/$1.png"
}

# on_one_date FUNCTION: runs the test body with today's date read once, in
# YEAR, MONTH (1-12), DAY, MONTH_NAME and DAYS_IN_MONTH; when the date changed
# while it ran (midnight), the program and the test may have seen different
# days, so it runs again.
on_one_date() {
  local attempt status before
  for attempt in 1 2 3; do
    before=$(LC_ALL=C date '+%Y %-m %-d %B')
    read -r YEAR MONTH DAY MONTH_NAME <<<"$before"
    DAYS_IN_MONTH=$(date -d "$YEAR-$MONTH-01 +1 month -1 day" +%-d)
    set +e
    (
      set -e
      trap stop_app EXIT
      "$1"
    )
    status=$?
    set -e
    [[ $(LC_ALL=C date '+%Y %-m %-d %B') == "$before" ]] && return "$status"
    echo "the date changed during the test; once more"
  done
  fail "the date kept changing"
}

# until_true SECONDS COMMAND...: runs the command until it succeeds, for at
# most the given seconds; fails like the command when time runs out.
until_true() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# month_is YEAR MONTH: the day grid holds that month: its number of day cells
# and the column of its 1st among the first seven days (no two months in a
# row agree in both). Python's calendar answers once for each month asked.
declare -A MONTH_LOOKS=()
month_is() {
  local state
  [[ -n ${MONTH_LOOKS["$1 $2"]:-} ]] ||
    MONTH_LOOKS["$1 $2"]=$(python3 -c 'import calendar, sys; y, m = map(int, sys.argv[1:]); print(calendar.monthrange(y, m)[1], (calendar.weekday(y, m, 1) + 1) % 7)' "$1" "$2")
  state=$(driver info) || return 1
  awk -v expected="${MONTH_LOOKS["$1 $2"]}" '
    / parent=17 / {
      id = $2; sub(/id=/, "", id); x = $0; sub(/.* x=/, "", x); sub(/ .*/, "", x)
      cells++; if (id >= 1 && id <= 7) xs[id] = x + 0
    }
    END {
      column = 0
      for (d = 2; d <= 7; d++) if (xs[d] < xs[1]) column++
      exit !(cells " " column == expected)
    }' <<<"$state"
}

# find_desktop: DESKTOP_X and DESKTOP_Y, where the Wine desktop's (0, 0) is on
# the X screen, for real input with xdotool.
find_desktop() {
  eval "$(xdotool search --name ' - Wine desktop$' getwindowgeometry --shell | sed -n 's/^\([XY]\)=/DESKTOP_\1=/p')"
  [[ -n ${DESKTOP_X:-} && -n ${DESKTOP_Y:-} ]] || fail "no Wine desktop on the X screen"
}

# rect_field LINE KEY: one number of the driver's "rect x= y= w= h=" line.
rect_field() { sed -n "s/.* $2=\(-\?[0-9]*\).*/\1/p" <<<"$1"; }
# centre WHERE: the X screen point in the middle of a driver rect.
centre() {
  echo $((DESKTOP_X + $(rect_field "$1" x) + $(rect_field "$1" w) / 2)) \
       $((DESKTOP_Y + $(rect_field "$1" y) + $(rect_field "$1" h) / 2))
}
shown() { driver dialog "$1" 0 0 >/dev/null; }
gone() { ! shown "$1"; }
# pointer_to X Y: xdotool's words to move the pointer to an X screen point and
# wait until it is there; its --sync waits for a motion that never comes when
# the pointer is there already, so that case gets a plain move.
pointer_to() {
  if [[ $(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -sd' ') == "$1 $2" ]]; then
    echo mousemove "$1" "$2"
  else
    echo mousemove --sync "$1" "$2"
  fi
}
# x_on_top FOUND [BELOW]: the X server shows the window of a `driver find`
# answer, above the one of the answer BELOW when given. A window the program
# has shown can reach the display later; a click there before it does goes to
# the window beneath. xwininfo lists a window's children top first.
x_on_top() {
  local window=${1#xwindow=} below=${2:-} parent first
  below=${below#xwindow=}
  window=${window%% *}
  below=${below%% *}
  xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' || return 1
  [[ -n "$below" ]] || return 0
  parent=$(xwininfo -children -id "$window" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  first=$(xwininfo -children -id "$parent" | grep -oE "^ +($window|$below) " | head -1)
  [[ ${first// /} == "$window" ]]
}
# click_in CAPTION ID: a left click on a control of a dialog, once taken.
click_in() {
  local where
  where=$(driver dialog "$1" "$2" 10) || fail "no control $2 in \"$1\""
  xdotool $(pointer_to $(centre "$where")) click 1
  driver clicked "$1" "$2" 10 || fail "the click on control $2 in \"$1\" was not taken"
}
# press_in CAPTION KEY: a click on the window's title bar, then a real key press
# (xdotool's key name) for it.
press_in() {
  local where
  where=$(driver dialog "$1" 0 10) || fail "no \"$1\" to press $2 in"
  xdotool $(pointer_to $((DESKTOP_X + $(rect_field "$where" x) + $(rect_field "$where" w) / 2)) \
    $((DESKTOP_Y + $(rect_field "$where" y) + 8))) click 1 sleep 0.3 key "$2"
}
# grab NAME CAPTION: a screenshot of the dialog alone.
grab() {
  local where
  where=$(driver dialog "$2" 0 10) || fail "no \"$2\" to grab"
  sleep 0.5
  "$IMPORT" -silent -window root -crop "$(rect_field "$where" w)x$(rect_field "$where" h)+$((DESKTOP_X + $(rect_field "$where" x)))+$((DESKTOP_Y + $(rect_field "$where" y)))" \
    +repage "$E2E_OUT/$1.png"
  echo "screenshot: $E2E_OUT/$1.png"
}

# moment_text EPOCH SEP: a moment as the program writes it: "Sunday, March 14,
# 1999", SEP, "7:34 Pm" (the reminder's date line shows "|" for its line break).
moment_text() {
  local ampm
  ampm=$(LC_ALL=C date -d "@$1" +%p)
  ampm=${ampm,,}
  LC_ALL=C date -d "@$1" "+%A, %B %-d, %Y$2%-I:%M ${ampm^}"
}

# le32 N: a 32-bit little-endian integer, as the schedule files hold them.
le32() {
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}

# schedule_string TEXT: a string of the schedule file, its length counting the 0 byte.
schedule_string() { le32 $((${#1} + 1)); printf '%s\0' "$1"; }
# schedule_record TEXT PROGRAM WAV CLOSE CONTINUOUS EPOCH: a one-time record.
schedule_record() {
  local field
  for field in "$1" "$2" "$3" "$4"; do schedule_string "$field"; done
  for field in $(date -d "@$6" '+%Y %-m %-d %-H %-M') 0 "$5" 0 2 1; do le32 "$field"; done
}
# schedule_file EPOCH TEXT...: a one-time schedule file, one plain record per text, all at EPOCH.
schedule_file() {
  local epoch=$1 text
  shift
  le32 $#
  for text in "$@"; do schedule_record "$text" "" "" "" 0 "$epoch"; done
}
# schedule_texts FILE: the texts of a schedule file's records, in order, joined by "|".
schedule_texts() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
(count,) = struct.unpack_from("<i", data, 0)
at, texts = 4, []
for _ in range(count):
    strings = []
    for _ in range(4):
        (length,) = struct.unpack_from("<i", data, at)
        strings.append(data[at + 4:at + 3 + length].decode("latin-1"))
        at += 4 + length
    at += 40
    texts.append(strings[0])
print("|".join(texts))
PY
}

# add_in_scheduler TIME TEXT: in the open Scheduler, type the time, "&Add ...",
# type the text on the sheet and OK it; the Scheduler stays open.
add_in_scheduler() {
  click_in Scheduler 1007
  xdotool type --delay 20 "$1"
  click_in Scheduler 5
  until_true 10 shown "Add New Appointment" || fail "\"&Add ...\" opened no sheet"
  click_in "Add New Appointment" 1048
  xdotool type --delay 20 "$2"
  click_in "Add New Appointment" 1
  until_true 10 gone "Add New Appointment" || fail "OK did not close the sheet"
}

# start_firing SETUP: starts the program so that its first tick fires
# appointments at once, no minute to wait for. SETUP MINUTE writes the settings
# file and the schedule with the appointments at MINUTE (an epoch), the current
# minute; the alarms' record added to the settings says that the minute before
# was checked. A start that lands in a later minute lists them as missed
# instead: the list is closed, the program quit, and it starts again. Returns
# when a reminder shows, with FIRED_MINUTE the minute it fired in.
start_firing() {
  local attempt
  for attempt in 1 2 3 4; do
    FIRED_MINUTE=$(($(date +%s) / 60 * 60))
    "$1" "$FIRED_MINUTE"
    printf '[Reminders]\r\nLastChecked=%s\r\n' "$(date -d "@$((FIRED_MINUTE - 60))" '+%Y-%m-%d %H:%M')" >>"$INI"
    start_app winxp >/dev/null
    find_desktop
    until_true 30 eval 'shown "You Have An Appointment:" || shown "Missed Appointments"' ||
      fail "neither a reminder nor the missed list by $(date +%T)"
    shown "You Have An Appointment:" && return 0
    # Listed while the clock is still in their minute: the start was in it too.
    (($(date +%s) / 60 * 60 > FIRED_MINUTE)) ||
      fail "a start in $(date -d "@$FIRED_MINUTE" +%R) listed the appointments of that minute instead of firing them"
    echo "the start landed after $(date -d "@$FIRED_MINUTE" +%R) and listed its appointments; once more"
    click_in "Missed Appointments" 1
    until_true 10 gone "Missed Appointments" || fail "OK did not close the missed list"
    quit_app
  done
  fail "$attempt starts in a row landed after their minute"
}
