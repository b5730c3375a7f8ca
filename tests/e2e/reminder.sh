#!/usr/bin/env bash
# Reminders with real sound. Two one-time appointments in the minute the
# program starts in are put into the schedule file: the first starts a program
# (a probe in a folder with a blank in its name, which writes its command line
# and folder down), plays a 440 Hz WAV, closes a probe window whose process
# must then end, and sounds continuously; the alarm WAV ("WavToPlay") is
# 880 Hz. The second has no actions and beeps. The sound is recorded from the
# test run's PulseAudio null sink; Wine rings the X bell for each beep, which
# XKB reports. The first reminder is closed with the Escape key, the second
# with OK. A screenshot of the first reminder is kept.
source "$(dirname "$0")/e2e-lib.sh"
PROBE=$5
QUIT_PROBE=$6
HERE=$(cd "$(dirname "$0")" && pwd)
REMINDER="You Have An Appointment:"
QUIT_TITLE="Quelmaris Quit Probe"
WAV_MS=1000

[[ -n "${PULSE_SERVER:-}" ]] || fail "no PulseAudio server of the test run (qm_start_pulse)"

RECORDER=
BELLS=
QUITTER=
cleanup() {
  stop_app || true
  local pid
  for pid in "$RECORDER" "$BELLS" "$QUITTER"; do
    if [[ -n "$pid" ]]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
}
trap cleanup EXIT

# heard_two_sweeps: the recording so far holds the firing's sounds up to a
# second sweep (reminder_sound.py's report in sound.txt).
heard_two_sweeps() {
  local bytes
  bytes=$(stat -c %s "$E2E_WORK/heard.raw")
  head -c $((bytes / 2 * 2)) "$E2E_WORK/heard.raw" |
    sox -t raw -r 44100 -e signed -b 16 -c 1 - "$E2E_WORK/heard.wav"
  python3 "$HERE/reminder_sound.py" "$E2E_WORK/heard.wav" "$WAV_MS" >"$E2E_WORK/sound.txt"
}
bells_rung() { grep -c '^bell ' "$E2E_WORK/bells.txt" || true; }

reminder() {
  local tools="$E2E_WORK/probe tools"
  mkdir -p "$tools"
  cp "$PROBE" "$tools/probe.exe"
  sox -n -r 44100 -b 16 -c 1 "$E2E_WORK/appt440.wav" synth $((WAV_MS / 1000)).0 sine 440 vol 0.5
  sox -n -r 44100 -b 16 -c 1 "$E2E_WORK/alarm880.wav" synth $((WAV_MS / 1000)).0 sine 880 vol 0.5
  local program wav alarm
  program=$(winepath -w "$tools/probe.exe")
  wav=$(winepath -w "$E2E_WORK/appt440.wav")
  alarm=$(winepath -w "$E2E_WORK/alarm880.wav")
  wine "$QUIT_PROBE" "$QUIT_TITLE" >/dev/null 2>&1 &
  QUITTER=$!
  python3 "$HERE/xkb_bells.py" 150 >"$E2E_WORK/bells.txt" &
  BELLS=$!
  until_true 10 grep -q listening "$E2E_WORK/bells.txt" || fail "the bell listener did not start"

  kill -0 "$QUITTER" 2>/dev/null || fail "the probe window ended before the appointment"

  # The appointments fall in the minute the program starts in; that a reminder
  # waits for its minute, reminder_over_scheduler.sh checks.
  write_minute() {
    printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\nWavToPlay=%s\r\n' "$alarm" >"$INI"
    { le32 2
      schedule_record "Send the report" "$program" "$wav" "$QUIT_TITLE" 1 "$1"
      schedule_record "Stretch" "" "" "" 0 "$1"
    } >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
    printf '\0\0\0\0' >"$E2E_WORK/QUELMARIS.EXE.rep_dat"
    # Raw, so that what has been heard so far can be read while it records.
    if [[ -n "$RECORDER" ]]; then
      kill "$RECORDER" 2>/dev/null || true
      wait "$RECORDER" 2>/dev/null || true
    fi
    parec --latency-msec=10 -d qm_null.monitor --rate=44100 --channels=1 --format=s16le \
      "$E2E_WORK/heard.raw" &
    RECORDER=$!
  }
  start_firing write_minute
  local target=$FIRED_MINUTE
  expect_eq "reminder text" "$(driver dialogtext "$REMINDER" 1012)" "text=Send the report"
  expect_eq "date line" "$(driver dialogtext "$REMINDER" 1014)" "text=$(moment_text "$target" "|")"
  grab reminder "$REMINDER"

  # Two sweeps: 2.5 s after it appeared, 1.3 s of tones, 0.75 s of silence.
  until_true 30 heard_two_sweeps || { cat "$E2E_WORK/sound.txt"; fail "the sounds of the firing"; }
  expect_mapped YES winmm.dll  # loaded for the first sound, not at start-up
  cat "$E2E_WORK/sound.txt"
  kill -INT "$RECORDER"
  wait "$RECORDER" || true
  RECORDER=

  # Escape, a real key press, is Cancel: it silences the sweeps at once
  # (continuous_alarm.sh measures that).
  press_in "$REMINDER" Escape
  until_true 10 eval '[[ $(driver dialogtext "$REMINDER" 1012) == "text=Stretch" ]]' ||
    fail "the second appointment of the minute did not follow"
  echo "ok: the second reminder of the minute followed the first"
  # Four beeps from 1.5 s on, 350 ms apart; a fifth would come within the
  # second after the fourth.
  until_true 30 eval '(($(bells_rung) >= 4))' || fail "$(bells_rung) X bells rung for the beeps, 4 expected"
  sleep 1
  kill "$BELLS"
  wait "$BELLS" 2>/dev/null || true
  BELLS=
  local -a rings
  mapfile -t rings < <(sed -n 's/^bell //p' "$E2E_WORK/bells.txt")
  expect_eq "X bells rung for the beeps" "${#rings[@]}" 4
  local i gap
  for ((i = 1; i < 4; i++)); do
    gap=$((rings[i] - rings[i - 1]))
    ((gap >= 300 && gap <= 700)) || fail "beeps $i and $((i + 1)) are $gap ms apart, 350 expected"
  done
  echo "ok: the beeps rang $((rings[1] - rings[0])), $((rings[2] - rings[1])), $((rings[3] - rings[2])) ms apart"
  click_in "$REMINDER" 1
  until_true 10 gone "$REMINDER" || fail "OK did not close the reminder"

  local report
  until_true 10 test -f "$tools/probe.exe.txt" || fail "the program did not run"
  report=$(tr -d '\r' <"$tools/probe.exe.txt")
  expect_eq "program's command line" "$(sed -n 1p <<<"$report")" "\"$program\" "
  expect_eq "program's folder" "$(sed -n 2p <<<"$report")" "${program%\\*}"

  until_true 10 eval '! kill -0 "$QUITTER" 2>/dev/null' || fail "the window to close is still running"
  local status=0
  wait "$QUITTER" || status=$?
  QUITTER=
  expect_eq "exit code of the closed window's process (0: ended by its quit message)" "$status" 0
  quit_app
}

reminder
echo "reminder: all checks passed"
