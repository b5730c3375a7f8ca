#!/usr/bin/env bash
# The alarm's WAVs really come out of Wine: the appointment's WAV (440 Hz,
# synchronous), then the alarm WAV (880 Hz, asynchronous: the call returns
# long before the sound ends), recorded from the null sink of the test run's
# PulseAudio server (qm_start_pulse) and measured by sound_runs.py.
set -euo pipefail
player=$1
here=$(cd "$(dirname "$0")" && pwd)
[[ -n "${PULSE_SERVER:-}" ]] || { echo "FAIL: no PulseAudio server of the test run (qm_start_pulse)"; exit 1; }

work=$(mktemp -d)
recorder=
cleanup() {
  if [[ -n "$recorder" ]]; then kill "$recorder" 2>/dev/null || true; wait "$recorder" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

sox -n -r 44100 -b 16 -c 1 "$work/appt440.wav" synth 1.0 sine 440 vol 0.5
# Long, so that returning before its end leaves a margin a loaded machine keeps.
sox -n -r 44100 -b 16 -c 1 "$work/alarm880.wav" synth 3.0 sine 880 vol 0.5
sox -n -r 44100 -b 16 -c 1 "$work/lead1000.wav" synth 1.5 sine 1000 vol 0.5

# The first sound of a Wine session can vanish whole while the audio driver
# sets itself up, and a process's first wave stream can lose up to about a
# second at its start (Wine's clock runs before PulseAudio plays): sound once
# before recording, and start with 1.5 s of 1000 Hz that may be lost.
wine "$player" appt-wav "$(winepath -w "$work/lead1000.wav")" >/dev/null
# A short recording latency keeps the null sink from rendering far ahead of time.
parec --latency-msec=10 -d qm_null.monitor --rate=44100 --channels=1 --format=s16le \
  --file-format=wav "$work/heard.wav" &
recorder=$!
sleep 0.5
steps=$(wine "$player" appt-wav "$(winepath -w "$work/lead1000.wav")" appt-wav "$(winepath -w "$work/appt440.wav")" \
  alarm-wav "$(winepath -w "$work/alarm880.wav")" sleep 1500 | tr -d '\r')
sleep 0.5
kill -INT "$recorder"
wait "$recorder" || true
recorder=
echo "$steps"

took() { sed -n "s/^$1.* took=//p" <<<"$steps" | head -1; }
status=0
(($(took "appt-wav.*appt440") >= 950)) || { echo "FAIL: the appointment's WAV did not hold the caller"; status=1; }
(($(took alarm-wav) < 1500)) || { echo "FAIL: the alarm WAV held the caller"; status=1; }
# On a loaded machine Wine's stream underruns now and then, and a new stream
# may lose up to a few hundred milliseconds at its start; so each sound must be
# heard, at its frequency and in its place, for at least 40 % of its length.
python3 "$here/sound_runs.py" "$work/heard.wav" 1000:0 440:500 880:500 || status=1
exit $status
