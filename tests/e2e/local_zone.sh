#!/usr/bin/env bash
# The program keeps the local time of the zone TZ names, as the platform
# converts it: the caption holds the zone's date, and a one-time appointment
# written for the zone's next minute fires in that minute. Python's zoneinfo
# is the judge of the zone's date and minute.
source "$(dirname "$0")/e2e-lib.sh"
export TZ=$5
REMINDER="You Have An Appointment:"

# zone_now FORMAT [SECONDS]: the zone's local time now (or SECONDS from now), as strftime formats it.
zone_now() {
  python3 - "$TZ" "$1" "${2:-0}" <<'PY'
import datetime, sys, zoneinfo
now = datetime.datetime.now(zoneinfo.ZoneInfo(sys.argv[1])) + datetime.timedelta(seconds=int(sys.argv[3]))
print(now.strftime(sys.argv[2]))
PY
}

# record TEXT YEAR MONTH DAY HOUR MINUTE: a one-time record without actions.
record() {
  le32 $((${#1} + 1)); printf '%s\0' "$1"
  for _ in 1 2 3; do le32 1; printf '\0'; done
  for v in "$2" "$3" "$4" "$5" "$6" 0 0 0 2 1; do le32 "$v"; done
}

local_zone() {
  # Started a few seconds before the zone's next minute; the appointment is in it.
  local second target
  second=$(zone_now %S)
  ((10#$second < 50)) && sleep $((50 - 10#$second))
  target=$(zone_now '%Y %-m %-d %-H %-M' 60)
  { le32 1; record "Zone minute" $target; } >"$E2E_WORK/QUELMARIS.EXE.reg_dat"
  printf '\0\0\0\0' >"$E2E_WORK/QUELMARIS.EXE.rep_dat"
  printf '[Quelmaris]\r\nPosX=100\r\nPosY=50\r\nWidth=300\r\nHeight=420\r\n' >"$INI"

  local before caption after
  before=$(LC_ALL=C zone_now '%B %-d, %Y')
  STATE=$(start_app winxp)
  caption=$(sed -n 's/^caption=//p' <<<"$STATE")
  after=$(LC_ALL=C zone_now '%B %-d, %Y')
  [[ "$before" == "$after" ]] || fail "the zone's date changed while the program started"
  expect_eq "caption in $TZ" "$caption" "Quelmaris - $before"

  shown "$REMINDER" && fail "a reminder before the appointment's minute"
  until_true 75 shown "$REMINDER" || fail "no reminder by $(zone_now %T) in $TZ"
  local seen
  seen=$(zone_now '%Y %-m %-d %-H %-M')
  expect_eq "the zone's minute the reminder appeared in" "$seen" "$target"
  find_desktop
  click_in "$REMINDER" 1
  until_true 10 gone "$REMINDER" || fail "OK did not close the reminder"
  quit_app
}

local_zone
echo "local zone $TZ: all checks passed"
