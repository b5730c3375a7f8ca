#!/usr/bin/env bash
# iCalendar in and out of the real program, judged by python-icalendar and
# recurring-ical-events: "/import" and "/export" from a script, a refused file
# that changes nothing, and the system menu's Export and Import through the
# platform's file dialogs, each round trip giving back the schedule files byte
# for byte.
source "$(dirname "$0")/e2e-lib.sh"
JUDGE="$(dirname "$0")/../native/ical/ics_judge.py"
PYTHON=/usr/bin/python3
IDM_EXPORT=128
IDM_IMPORT=144

cp -r "$(dirname "$E2E_EXE")/zoneinfo" "$E2E_WORK/"

# run_in FOLDER ARGS...: the program's command line in FOLDER; prints its exit code.
run_in() {
  local folder=$1 code=0
  shift
  (cd "$folder" && wine QUELMARIS.EXE "$@") >"$folder/command.log" 2>&1 || code=$?
  echo "$code"
}

# expand FILE: the judge's occurrences from today through two years on, with
# all-day events at the hour the import gives them.
expand() {
  TZ=${TZ:-UTC} "$PYTHON" "$JUDGE" expand "$1" "$FIRST" "$LAST" | sed 's/ date$/ 09:00/' | sort
}

exchange() {
  FIRST=$(date -d "$YEAR-$MONTH-$DAY" +%F)
  LAST=$(date -d "$YEAR-$MONTH-$DAY +2 years -1 day" +%F)
  local a="$E2E_WORK" b="$E2E_WORK/b" c="$E2E_WORK/c"
  mkdir -p "$b" "$c"
  cp "$a/QUELMARIS.EXE" "$b/" && cp -r "$a/zoneinfo" "$b/"
  cp "$a/QUELMARIS.EXE" "$c/" && cp -r "$a/zoneinfo" "$c/"
  TZ=${TZ:-UTC} "$PYTHON" "$JUDGE" write rules "$a/rules.ics"

  # From a script: import, export, and the export means what the file meant.
  expect_eq "/import exit code" "$(run_in "$a" /import rules.ics)" 0
  cat "$a/command.log"
  [[ -s "$a/QUELMARIS.EXE.reg_dat" ]] || fail "no one-time appointments saved"
  expect_eq "/export exit code" "$(run_in "$a" /export "$(winepath -w "$a/a.ics")")" 0
  expect_eq "events the judge reads" "$("$PYTHON" "$JUDGE" check "$a/a.ics")" \
    "$(( $(od -An -tu4 -N4 "$a/QUELMARIS.EXE.reg_dat") + $(od -An -tu4 -N4 "$a/QUELMARIS.EXE.rep_dat") ))"
  diff <(expand "$a/rules.ics") <(expand "$a/a.ics") >"$E2E_WORK/occurrences.diff" ||
    fail "the export does not occur where the imported file does: $(head -5 "$E2E_WORK/occurrences.diff")"
  echo "ok: $(expand "$a/a.ics" | wc -l) occurrences of the export equal the imported file's"

  # Into an empty folder: the same schedule files.
  expect_eq "/import of the export" "$(run_in "$b" /import "$(winepath -w "$a/a.ics")")" 0
  cmp "$a/QUELMARIS.EXE.reg_dat" "$b/QUELMARIS.EXE.reg_dat" || fail "one-time files differ"
  cmp "$a/QUELMARIS.EXE.rep_dat" "$b/QUELMARIS.EXE.rep_dat" || fail "repeating files differ"
  echo "ok: the round trip gives back both schedule files byte for byte"
  expect_eq "importing again" "$(run_in "$b" /import "$(winepath -w "$a/a.ics")")" 0
  cmp "$a/QUELMARIS.EXE.reg_dat" "$b/QUELMARIS.EXE.reg_dat" || fail "a second import changed the files"

  # A file that cannot be read changes nothing and says so.
  printf 'BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:bad\r\nDTSTART:soon\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' >"$b/bad.ics"
  expect_eq "/import of a bad file" "$(run_in "$b" /import bad.ics)" 1
  grep -q 'Event 1 ("bad")' "$b/command.log" || fail "no word of where: $(cat "$b/command.log")"
  cmp "$a/QUELMARIS.EXE.reg_dat" "$b/QUELMARIS.EXE.reg_dat" || fail "a refused file changed the files"

  # Through the system menu and the platform's dialogs.
  cp "$a"/QUELMARIS.EXE.re?_dat "$c/"
  E2E_WORK=$c start_app winxp >/dev/null
  expect_mapped NO comdlg32.dll
  driver syscommand $IDM_EXPORT
  driver dialog "Export Calendar" 0 10 >/dev/null || fail "no save dialog"
  expect_mapped YES comdlg32.dll
  driver settext "Export Calendar:1148" "$(winepath -w "$c/c.ics")"
  driver button "Export Calendar:1"
  local said
  said=$(driver messagebox "Quelmaris 5.0" 10)
  [[ "$said" == *"exported to"* ]] || fail "export said: $said"
  quit_app
  cmp <(grep -v '^DTSTAMP' "$c/c.ics") <(grep -v '^DTSTAMP' "$a/a.ics") || fail "the menu's export differs from the script's"
  rm "$c"/QUELMARIS.EXE.re?_dat
  E2E_WORK=$c start_app winxp >/dev/null
  driver syscommand $IDM_IMPORT
  driver dialog "Import Calendar" 0 10 >/dev/null || fail "no open dialog"
  driver settext "Import Calendar:1148" "$(winepath -w "$c/c.ics")"
  driver button "Import Calendar:1"
  said=$(driver messagebox "Quelmaris 5.0" 10)
  [[ "$said" == *"added"* ]] || fail "import said: $said"
  echo "ok: import said ${said//$'\n'/ }"
  quit_app
  cmp "$a/QUELMARIS.EXE.reg_dat" "$c/QUELMARIS.EXE.reg_dat" || fail "menu round trip: one-time files differ"
  cmp "$a/QUELMARIS.EXE.rep_dat" "$c/QUELMARIS.EXE.rep_dat" || fail "menu round trip: repeating files differ"
  echo "ok: the menu's round trip gives back both files byte for byte"

  # Without the common dialogs' library the user is told, and the program runs on.
  WINEDLLOVERRIDES="$WINEDLLOVERRIDES;comdlg32=" E2E_WORK=$c start_app winxp >/dev/null
  driver syscommand $IDM_EXPORT
  said=$(driver messagebox "Quelmaris" 10)
  expect_eq "what the user is told" "$said" \
    "messagebox text=comdlg32.dll could not be loaded, so the file, colour and font choosers cannot be used."
  until_true 10 gone Quelmaris || fail "the message stayed"
  expect_eq "windows after the message" "$(driver windows)" "windows none"
  driver info >/dev/null || fail "the program did not run on"
  quit_app
  echo "ok: a library that cannot be loaded is told, and the program runs on"
}

on_one_date exchange
echo "calendar_exchange: all checks passed"
