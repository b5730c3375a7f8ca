#!/usr/bin/env bash
# The capture command depends on the Windows version the program is told it
# runs on: an NT version refuses it with a message. (On the Windows 95 family
# it starts the capture, which this program does not have yet: nothing there
# to check from outside.)
source "$(dirname "$0")/e2e-lib.sh"

rm -f "$INI"
IDM_CAPTURE=112

start_app winxp >/dev/null
driver syscommand $IDM_CAPTURE
expect_eq "on Windows XP" "$(driver messagebox Quelmaris)" "messagebox text=Capture not available in Windows NT"
quit_app
echo "windows version: all checks passed"
