// "/export FILE" and "/import FILE" for scripts: the work of the menu's
// Export and Import without a window or a dialog.
#pragma once

#include "core/base/command_line.h"

// The process's exit code: 0 when done, 1 when not. What happened goes to
// the standard error handle, when the process has one.
int RunCalendarCommand(const CCalendarCommand& command);
