#!/usr/bin/env bash
# The program keeps the local time of the zone TZ names, as the platform
# converts it: the caption holds the zone's date, and the alarms' record and a
# one-time appointment written in the zone's minutes fire the appointment in
# that minute as the program starts. Python's zoneinfo is the judge of the
# zone's date and of the reminder's date line.
source "$(dirname "$0")/e2e-lib.sh"
export TZ=$5
REMINDER="You Have An Appointment:"

# zone_time FORMAT [EPOCH]: the zone's local time now (or at EPOCH), as strftime formats it.
zone_time() {
  python3 - "$TZ" "$1" "${2:-}" <<'PY'
import datetime, sys, zoneinfo
zone = zoneinfo.ZoneInfo(sys.argv[1])
when = datetime.datetime.fromtimestamp(int(sys.argv[3]), zone) if sys.argv[3] else datetime.datetime.now(zone)
print(when.strftime(sys.argv[2]).replace("AM", "Am").replace("PM", "Pm"))
PY
}

# record TEXT YEAR MONTH DAY HOUR MINUTE: a one-time record without actions.
record() {
  le32 $((${#1} + 1)); printf '%s\0' "$1"
  for _ in 1 2 3; do le32 1; printf '\0'; done
  for v in "$2" "$3" "$4" "$5" "$6" 0 0 0 2 1; do le32 "$v"; done
}

# write_minute MINUTE: the settings, and the appointment at the zone's fields of MINUTE.
write_minute() {
  { le32 1; record "Zone minute" $(zone_time '%Y %-m %-d %-H %-M' "$1"); } >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
  printf '\0\0\0\0' >"$E2E_WORK/QUELMARIS.EXE.rep_dat"
  printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\n' >"$INI"
}

local_zone() {
  local before after caption
  before=$(LC_ALL=C zone_time '%B %-d, %Y')
  start_firing write_minute
  STATE=$(driver info)
  caption=$(sed -n 's/^caption=//p' <<<"$STATE")
  after=$(LC_ALL=C zone_time '%B %-d, %Y')
  [[ "$before" == "$after" ]] || fail "the zone's date changed while the program started"
  expect_eq "caption in $TZ" "$caption" "Quelmaris - $before"
  expect_eq "the reminder's date line in $TZ" "$(driver dialogtext "$REMINDER" 1014)" \
    "text=$(LC_ALL=C zone_time '%A, %B %-d, %Y|%-I:%M %p' "$FIRED_MINUTE")"
  click_in "$REMINDER" 1
  until_true 10 gone "$REMINDER" || fail "OK did not close the reminder"
  quit_app
}

local_zone
echo "local zone $TZ: all checks passed"
