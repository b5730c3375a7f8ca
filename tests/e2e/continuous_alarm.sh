#!/usr/bin/env bash
# Continuous reminders with real sound. Four appointments fire as the program
# starts: a plain one, closed at once, so that each of the others is watched
# from the moment it shows; then three that ask for the continuous sound, the
# first of them also playing a 2 s WAV of 440 Hz. Each of these is left open
# for about 11 s and then closed in the middle of a sweep: the first with OK,
# the second with Cancel, the third with Escape.
# The run's PulseAudio null sink is recorded with parec at its default
# latency, which lets the sink take data slowly, as a sink that nothing
# records does: a new wave stream then loses the start of its sound. A short
# mark tone played into the sink before each close places it in the recording.
source "$(dirname "$0")/e2e-lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
REMINDER="You Have An Appointment:"
WAV_MS=2000
# Sweeps start about 2.5 s after the reminder shows and then every 2.025 s, for
# 1.275 s each: 11 s after it shows, the fifth sweep is sounding.
OPEN_S=11.0
# The mark (100 ms of 1500 Hz) goes out this long before the close.
MARK_LEAD_S=0.6

[[ -n "${PULSE_SERVER:-}" ]] || fail "no PulseAudio server of the test run (qm_start_pulse)"

RECORDER=
# stop_recorder SIGNAL: ends parec, INT to finish its file.
stop_recorder() {
  if [[ -n "$RECORDER" ]]; then
    kill "-$1" "$RECORDER" 2>/dev/null || true
    wait "$RECORDER" 2>/dev/null || true
  fi
  RECORDER=
}
cleanup() {
  stop_app || true
  stop_recorder TERM
}
trap cleanup EXIT

now() { date +%s.%N; }
# sleep_until EPOCH: returns at the given time (at once when it has passed).
sleep_until() { sleep "$(awk -v t="$1" -v n="$(now)" 'BEGIN { d = t - n; print (d > 0 ? d : 0) }')"; }

# close_reminder TEXT HOW: waits until the reminder of TEXT has been shown for
# OPEN_S and closes it with ok, cancel or escape, MARK_LEAD_S after the mark.
close_reminder() {
  local text=$1 how=$2 shown_at marked_at
  until_true 30 eval '[[ $(driver dialogtext "$REMINDER" 1012) == "text=$text" ]]' ||
    fail "no reminder of \"$text\" by $(date +%T)"
  shown_at=$(now)
  # The pointer goes to the button now, so that the close is a click alone; a
  # synced move to where the pointer already is can wait many seconds for a move.
  case $how in
    ok) xdotool mousemove $(centre "$(driver dialog "$REMINDER" 1 10)") ;;
    cancel) xdotool mousemove $(centre "$(driver dialog "$REMINDER" 2 10)") ;;
    escape) # the text takes the focus, so the key goes to the reminder
      xdotool $(pointer_to $(centre "$(driver dialog "$REMINDER" 1012 10)")) click 1 ;;
  esac
  sleep_until "$(awk -v t="$shown_at" -v o="$OPEN_S" -v m="$MARK_LEAD_S" 'BEGIN { printf "%.3f", t + o - m }')"
  marked_at=$(now)
  paplay -d qm_null "$E2E_WORK/mark.wav" &
  sleep_until "$(awk -v t="$marked_at" -v m="$MARK_LEAD_S" 'BEGIN { printf "%.3f", t + m }')"
  if [[ $how == escape ]]; then
    xdotool key Escape
  else
    xdotool click 1
  fi
  wait $!
  echo "ok: the reminder of \"$text\" closed with $how"
}

continuous_alarm() {
  sox -n -r 44100 -b 16 -c 1 "$E2E_WORK/appt440.wav" synth $((WAV_MS / 1000)) sine 440 vol 0.5
  sox -n -r 44100 -b 16 -c 1 "$E2E_WORK/mark.wav" synth 0.1 sine 1500 vol 0.5
  local wav
  wav=$(winepath -w "$E2E_WORK/appt440.wav")

  # write_minute MINUTE: the settings and the appointments at MINUTE; the
  # recording starts afresh before the program does.
  write_minute() {
    printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\n' >"$INI"
    { le32 4
      schedule_record "Started" "" "" "" 0 "$1"
      schedule_record "Wake up" "" "$wav" "" 1 "$1"
      schedule_record "Still there" "" "" "" 1 "$1"
      schedule_record "Last call" "" "" "" 1 "$1"
    } >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
    printf '\0\0\0\0' >"$E2E_WORK/QUELMARIS.EXE.rep_dat"
    stop_recorder TERM
    parec -d qm_null.monitor --rate=44100 --channels=1 --format=s16le \
      --file-format=wav "$E2E_WORK/heard.wav" &
    RECORDER=$!
  }
  start_firing write_minute
  expect_eq "the first reminder" "$(driver dialogtext "$REMINDER" 1012)" "text=Started"
  click_in "$REMINDER" 1

  close_reminder "Wake up" ok
  close_reminder "Still there" cancel
  close_reminder "Last call" escape
  until_true 10 gone "$REMINDER" || fail "Escape did not close the last reminder"
  # At its default latency parec holds back up to 2 s of what it recorded.
  sleep 3
  stop_recorder INT
  python3 "$HERE/continuous_alarm.py" "$E2E_WORK/heard.wav" 3 4 "$WAV_MS" ||
    fail "the continuous sound"
  quit_app
}

continuous_alarm
echo "continuous_alarm: all checks passed"
