#!/usr/bin/env bash
# The capture command depends on the Windows version the program is told it
# runs on: an NT version refuses it with a message; Windows 98 (the Windows 95
# family) shows none.
source "$(dirname "$0")/e2e-lib.sh"

rm -f "$INI"
IDM_CAPTURE=112

start_app winxp >/dev/null
driver syscommand $IDM_CAPTURE
expect_eq "on Windows XP" "$(driver messagebox Quelmaris)" "messagebox text=Capture not available in Windows NT"
quit_app

start_app win98 >/dev/null
driver syscommand $IDM_CAPTURE
expect_eq "on Windows 98" "$(driver messagebox Quelmaris)" "messagebox none"
driver info >/dev/null || fail "the program is gone"
quit_app
echo "windows version: all checks passed"
