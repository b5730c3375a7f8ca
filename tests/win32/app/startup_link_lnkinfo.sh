#!/usr/bin/env bash
# The start-up link as the program writes it, read by lnkinfo (liblnk-utils):
# target Quelmaris.EXE in the program folder, that folder as working
# directory, description "Quelmaris". Expects the Wine session of the test run.
set -euo pipefail
tool=$1
ini="$WINEPREFIX/drive_c/windows/Quelmaris.INI"
link_unix=
cleanup() {
  rm -f "$ini"
  [[ -n "$link_unix" ]] && rm -f "$link_unix"
  return 0
}
trap cleanup EXIT
rm -f "$ini"

out=$(wine "$tool" | tr -d '\r')
link=$(sed -n 's/^link=//p' <<<"$out")
folder=$(sed -n 's/^folder=//p' <<<"$out")
link_unix=$(winepath -u "$link" 2>/dev/null)
[[ -f "$link_unix" ]] || { echo "FAIL: no link at $link ($link_unix)"; exit 1; }
[[ "$(basename "$link_unix")" == Quelmaris.LNK ]] || { echo "FAIL: link named $link_unix"; exit 1; }

info=$(lnkinfo "$link_unix")
echo "$info"
value() { sed -n "s/^[[:space:]]*$1[[:space:]]*: //p" <<<"$info" | head -1; }
status=0
check() {
  if [[ "$2" == "$3" ]]; then echo "ok: $1 = $3"; else echo "FAIL: $1: expected '$3', got '$2'"; status=1; fi
}
check "description" "$(value Description)" "Quelmaris"
check "working directory" "$(value 'Working directory')" "$folder"
check "target" "$(value 'Local path')" "${folder}Quelmaris.EXE"
exit $status
